#!/usr/bin/env bash
# Three real clients against a real server on a free loopback port finish a week at ranks 1 to 3
# (A beats B). The offered opponents are the other two, best rank first. A week later (the
# server's clock moved on) each is paid its band from the stored ranks, once: A's second device
# (a copy of A's profile from before the new week) and a repeated sync are not paid again.
set -euo pipefail
server_bin=$1
client_bin=$2
work=$(mktemp -d)
trap 'kill $server_pid 2>/dev/null || true; wait $server_pid 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

admin=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$admin" > "$work/admin"
start_server() {
  "$server_bin" --port 0 --db "$work/server.db" --admin-token-file "$work/admin" "$@" > "$work/server.out" 2> "$work/server.log" &
  server_pid=$!
  for _ in $(seq 200); do
    url=$(sed -n 's/^http //p' "$work/server.out")
    [ -n "$url" ] && return 0
    sleep 0.05
  done
  fail "the server did not start: $(cat "$work/server.log")"
}
start_server
curl -sf -X PUT -H "Authorization: Bearer $admin" --data 1300 "$url/v1/db/minVersion" > /dev/null || fail "admin minVersion"

client() { "$client_bin" --server "$url" --profile "$work/$1" "${@:2}"; }

uid() { client "$1" db-login | sed -n 's/^uid \([^ ]*\) .*/\1/p'; }
uid_a=$(uid A); uid_b=$(uid B); uid_c=$(uid C)
for p in A B C; do client $p arena-sync > /dev/null || fail "$p's first sync"; done
client A arena-result "$uid_b" victory > /dev/null || fail "A's victory"
week=$(client A arena-sync | sed -n 's|^bucket arenaServers/\([^/]*\)/.*|\1|p')
[ -n "$week" ] || fail "no week"

# A is first (1015); C (1000) and B (990) are offered, best rank first.
opponents=$(client A arena-opponents)
[ "$opponents" = "$(printf 'opponent %s 2 1000\nopponent %s 3 990' "$uid_c" "$uid_b")" ] || fail "A's opponents: $opponents"

cp -r "$work/A" "$work/A2"
kill $server_pid; wait $server_pid 2>/dev/null || true
start_server --clock-offset $((7 * 24 * 3600))
# The shipped bands: rank 1 300 jade and 1500 tokens, rank 2 250 and 1250, rank 3 200 and 1000.
client A arena-sync | grep -q '^weekly-reward 1 300 1500$' || fail "A's weekly reward"
if client A2 arena-sync | grep -q '^weekly-reward'; then fail "A's second device was paid again"; fi
if client A arena-sync | grep -q '^weekly-reward'; then fail "A was paid twice"; fi
client C arena-sync | grep -q '^weekly-reward 2 250 1250$' || fail "C's weekly reward"
client B arena-sync | grep -q '^weekly-reward 3 200 1000$' || fail "B's weekly reward"
# The payout is the player's own to read.
client A db get "arenaWeeklyRewards/$uid_a/$week" | grep -q '"rank":1' || fail "A's payout record"
if client B db get "arenaWeeklyRewards/$uid_a" 2> /dev/null; then fail "B read A's payouts"; fi
echo "arena: weekly rewards of week $week paid once: ok"
