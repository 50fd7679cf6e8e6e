#!/usr/bin/env bash
# Two real clients against a real server on a free loopback port: both sync into server_1 of this
# week and read each other; A's victory over B's defence moves both scores at the next syncs
# (start + 15, start - 10 with equal scores); A's raw write to B's score is refused; a week later
# (the server's clock moved) the next sync rolls over into the new week.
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

uid_a=$(client A db-login | sed -n 's/^uid \([^ ]*\) .*/\1/p')
uid_b=$(client B db-login | sed -n 's/^uid \([^ ]*\) .*/\1/p')
[ -n "$uid_a" ] && [ -n "$uid_b" ] || fail "database logins"

out_a=$(client A arena-sync)
out_b=$(client B arena-sync)
week=$(echo "$out_a" | sed -n 's|^bucket arenaServers/\([^/]*\)/.*|\1|p')
echo "$out_a" | grep -q "^bucket arenaServers/$week/server_1 1$" || fail "A's first sync: $out_a"
echo "$out_b" | grep -q "^bucket arenaServers/$week/server_1 2$" || fail "B's first sync: $out_b"
echo "$out_b" | grep -q '^record .*"_arenaScore":1000' || fail "B's record: $out_b"
# A sees B in its bucket too (ordered by score).
client A arena-sync | grep -q "^bucket arenaServers/$week/server_1 2$" || fail "A reads both"

client A arena-result "$uid_b" victory | grep -q '^battle [0-9a-f]* +15 -10$' || fail "A's victory"
client A arena-sync > "$work/a2"
client B arena-sync > "$work/b2"
grep -q '^record .*"_arenaScore":1015' "$work/a2" || fail "A's score after the victory: $(cat "$work/a2")"
grep -q '^record .*"_arenaScore":990' "$work/b2" || fail "B's score after the defeat: $(cat "$work/b2")"
# The result went once: syncing again changes nothing.
client A arena-sync | grep -q '^record .*"_arenaScore":1015' || fail "the result went twice"

# A's raw write to B's score is refused and changes nothing; so is a write of its own score.
if client A db set "arenaServers/$week/server_1/$uid_b/_arenaScore" 5000 2> "$work/err"; then fail "A wrote B's score"; fi
grep -q PERMISSION_DENIED "$work/err" || fail "the refusal's reason: $(cat "$work/err")"
if client A db set "arenaServers/$week/server_1/$uid_a/_arenaScore" 5000 2> /dev/null; then fail "A set its own score"; fi
[ "$(client B db get "arenaServers/$week/server_1/$uid_b/_arenaScore")" = 990 ] || fail "B's score moved"
client A db set "arenaServers/$week/server_1/$uid_a/_displayName" '"Renamed"' || fail "A's own name"

# A week later: the next sync rolls over into the new week's first bucket with the start score.
kill $server_pid; wait $server_pid 2>/dev/null || true
start_server --clock-offset $((7 * 24 * 3600))
out=$(client A arena-sync)
new_week=$(echo "$out" | sed -n 's|^bucket arenaServers/\([^/]*\)/.*|\1|p')
[ -n "$new_week" ] && [ "$new_week" != "$week" ] || fail "no rollover: $out"
echo "$out" | grep -q "^bucket arenaServers/$new_week/server_1 1$" || fail "the new week's bucket: $out"
echo "$out" | grep -q '^record .*"_arenaScore":1000' || fail "the new week's start score: $out"
echo "arena: two clients, week $week then $new_week: ok"
