#!/usr/bin/env bash
# Two players' road to ranked duels against a real server on a free loopback port: each signs in
# as a guest, logs in to the database and syncs the arena; they play a private duel by code; then
# both queue for ranked duels at the same time: the matchmaker pairs them into one match, one
# hosting its lobby and the other joining it, both get ready on their own, play the duel to its
# end on the same state hash, and the ladders move: the winner's wins go up, the loser's down. A
# second round shows the ladders were kept in the players' saves.
set -euo pipefail
server_bin=$1
client_bin=$2
work=$(mktemp -d)
a_pid=
trap 'kill $server_pid 2>/dev/null || true; [ -n "$a_pid" ] && kill $a_pid 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/two_clients.sh"

admin=$(head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n')
echo "$admin" > "$work/admin"
start_server --admin-token-file "$work/admin"
# The operators' minimum version, which the arena sync reads first.
curl -sf -X PUT -H "Authorization: Bearer $admin" --data 1300 "$url/v1/db/minVersion" > /dev/null || fail "admin minVersion"

wins() { field rank "$1" | sed -n 's/^[0-9]* wins \(-\?[0-9]*\)$/\1/p'; }

for p in A B; do
  client $p arena-sync > "$work/sync-$p.out" 2> "$work/sync-$p.log" || fail "$p's arena sync"
  grep -q '^record {' "$work/sync-$p.out" || fail "$p's arena record: $(cat "$work/sync-$p.out")"
done

"$client_bin" --server "$url" --profile "$work/A" duel-host --seed 7 > "$work/host.out" 2> "$work/host.log" &
a_pid=$!
wait_for_code "$work/host.out"
client B duel-join "$code" --seed 8 > "$work/join.out" 2> "$work/join.log" || fail "B's private duel"
wait $a_pid || fail "A's private duel"
a_pid=
[ "$(field hash "$work/host.out")" = "$(field hash "$work/join.out")" ] || fail "the private duel's hashes differ"
[ "$(field result "$work/host.out")" != "$(field result "$work/join.out")" ] || fail "the private duel has no winner"
# A private duel is no ranked one: the ladders stay where they were.
! grep -q '^rank ' "$work/host.out" "$work/join.out" || fail "a private duel printed a ladder"
echo "private duel by code $code: one hash, host $(field result "$work/host.out")"

declare -A before=([A]=0 [B]=0)
for round in 1 2; do
  "$client_bin" --server "$url" --profile "$work/A" ranked --seed $((round * 10 + 1)) > "$work/a$round.out" 2> "$work/a$round.log" &
  a_pid=$!
  client B ranked --seed $((round * 10 + 2)) > "$work/b$round.out" 2> "$work/b$round.log" || fail "B's round $round"
  wait $a_pid || fail "A's round $round"
  a_pid=
  a=$work/a$round.out
  b=$work/b$round.out
  read -r match_a role_a <<< "$(field matched "$a")"
  read -r match_b role_b <<< "$(field matched "$b")"
  [ -n "$match_a" ] && [ "$match_a" = "$match_b" ] || fail "round $round: not one match: '$match_a' '$match_b'"
  [ "$(printf '%s\n' "$role_a" "$role_b" | sort | tr '\n' ' ')" = "client host " ] || fail "round $round: roles $role_a $role_b"
  [ "$(field hash "$a")" = "$(field hash "$b")" ] || fail "round $round: the state hashes differ"
  [ -n "$(field hash "$a")" ] || fail "round $round: no hash"
  result_a=$(field result "$a")
  result_b=$(field result "$b")
  [ "$result_a" != "$result_b" ] && [ -n "$result_a" ] && [ -n "$result_b" ] || fail "round $round: results $result_a $result_b"
  # A victory nets one more win; a defeat costs the win taken at the start (never below none).
  for p in A B; do
    out=$work/$(echo $p | tr AB ab)$round.out
    got=$(wins "$out")
    if [ "$(field result "$out")" = victory ]; then want=$((before[$p] + 1)); else want=$((before[$p] > 0 ? before[$p] - 1 : 0)); fi
    [ "$got" = "$want" ] || fail "round $round: $p's ladder shows $got wins, want $want: $(cat "$out")"
    before[$p]=$got
  done
  echo "ranked round $round: match $match_a, A $role_a $result_a (wins ${before[A]}), B $role_b $result_b (wins ${before[B]})"
done
echo "ranked: two rounds matched, played on one hash each, ladders kept: ok"
