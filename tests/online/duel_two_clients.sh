#!/usr/bin/env bash
# Two real clients against a real server on a free loopback port play a whole duel: A hosts a
# private lobby and prints its code, B joins by it, both run the set-up handshake over the relay
# and the computer plays each side on its own device while every action is mirrored to the other.
# Both end on the same state hash, one with a victory and the other with a defeat. A second duel
# in which the host, the winner of the first, gives up on its second turn ends with the client's
# victory on both. Then the client's device hangs on its second turn and is killed: the host
# wins by the other player's leaving, within the link's time-out. Last, each side in turn is
# brought down on its second turn while the other's own link stays healthy: a killed host, and a
# whole process stopped (SIGSTOP, the network silent with it) and continued after the other side
# had its result. The healthy side wins by the other player's leaving; a stopped side that wakes
# finds its own link gone and loses.
set -euo pipefail
server_bin=$1
client_bin=$2
work=$(mktemp -d)
host_pid=
join_pid=
# The sides are killed outright: a stopped one would never act on a plain termination signal.
trap 'kill $server_pid 2>/dev/null || true; [ -n "$host_pid" ] && kill -9 $host_pid 2>/dev/null; [ -n "$join_pid" ] && kill -9 $join_pid 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/two_clients.sh"

start_server

# One duel: A hosts with the extra options given, B joins.
duel() {
  rm -f "$work/host.out" "$work/join.out"
  "$client_bin" --server "$url" --profile "$work/A" duel-host --seed 3 "$@" > "$work/host.out" 2> "$work/host.log" &
  host_pid=$!
  wait_for_code "$work/host.out"
  client B duel-join "$code" --seed 4 > "$work/join.out" 2> "$work/join.log" || fail "B's duel"
  wait $host_pid || fail "A's duel"
  host_pid=
}

duel
for side in host join; do
  grep -Eq '^result (victory|defeat)$' "$work/$side.out" || fail "$side printed no result: $(cat "$work/$side.out")"
  grep -Eq '^hash [0-9a-f]{16}$' "$work/$side.out" || fail "$side printed no hash: $(cat "$work/$side.out")"
done
host_result=$(field result "$work/host.out")
join_result=$(field result "$work/join.out")
[ "$host_result" != "$join_result" ] || fail "both sides say $host_result"
[ "$(field hash "$work/host.out")" = "$(field hash "$work/join.out")" ] || fail "the state hashes differ"
actions=$(field actions "$work/host.out")
[ "$actions" = "$(field actions "$work/join.out")" ] || fail "the sides compared different numbers of actions"
# A real battle, not one decided at its start.
[ "$actions" -ge 20 ] || fail "only $actions actions were mirrored"
echo "duel: private code $code, $actions mirrored actions, host $host_result, client $join_result, one hash: ok"

duel --surrender-after 2
[ "$(field result "$work/host.out")" = defeat ] || fail "the host that gave up did not lose: $(cat "$work/host.out")"
[ "$(field result "$work/join.out")" = victory ] || fail "the client did not win the given-up duel: $(cat "$work/join.out")"
[ "$(field hash "$work/host.out")" = "$(field hash "$work/join.out")" ] || fail "the given-up duel's hashes differ"
echo "duel: the host gave up on its second turn after $(field actions "$work/join.out") actions: the client won on both: ok"

rm -f "$work/host.out" "$work/join.out"
"$client_bin" --server "$url" --profile "$work/A" duel-host --seed 3 > "$work/host.out" 2> "$work/host.log" &
host_pid=$!
wait_for_code "$work/host.out"
# Started directly, not through the helper function, so the pid is the client's own.
"$client_bin" --server "$url" --profile "$work/B" duel-join "$code" --seed 4 --freeze-at-turn 2 \
  > "$work/join.out" 2> "$work/join.log" &
join_pid=$!
for _ in $(seq 600); do
  grep -q '^frozen$' "$work/join.out" && break
  sleep 0.05
done
grep -q '^frozen$' "$work/join.out" || fail "the client never reached its second turn"
kill -9 $join_pid
wait $join_pid 2>/dev/null || true
join_pid=
killed_at=$(date +%s)
wait $host_pid || fail "A's duel after the kill"
host_pid=
[ "$(field result "$work/host.out")" = victory ] || fail "the host did not win over the killed client: $(cat "$work/host.out")"
echo "duel: the client was killed on its second turn: the host won after $(( $(date +%s) - killed_at )) s: ok"

# One duel in which one side ($1: host or join) is brought down on its second turn ($2: kill, as a
# device whose game died; stop, its whole process stopped and continued once the other has won).
downed_duel() {
  local side=$1 how=$2 host_opts=() join_opts=() opt=(--freeze-at-turn 2) mark=frozen
  if [ "$how" = stop ]; then opt=(--stop-at-turn 2); mark=stopping; fi
  if [ "$side" = host ]; then host_opts=("${opt[@]}"); else join_opts=("${opt[@]}"); fi
  rm -f "$work/host.out" "$work/join.out"
  "$client_bin" --server "$url" --profile "$work/A" duel-host --seed 3 "${host_opts[@]}" > "$work/host.out" 2> "$work/host.log" &
  host_pid=$!
  wait_for_code "$work/host.out"
  "$client_bin" --server "$url" --profile "$work/B" duel-join "$code" --seed 4 "${join_opts[@]}" \
    > "$work/join.out" 2> "$work/join.log" &
  join_pid=$!
  for _ in $(seq 600); do
    grep -q "^$mark\$" "$work/$side.out" && break
    sleep 0.05
  done
  grep -q "^$mark\$" "$work/$side.out" || fail "the $side never reached its second turn"
  local downed=$host_pid other=$join_pid other_side=join who=host other_who=client
  if [ "$side" = join ]; then downed=$join_pid; other=$host_pid; other_side=host; who=client; other_who=host; fi
  if [ "$how" = kill ]; then
    kill -9 "$downed"
    wait "$downed" 2>/dev/null || true
  else
    # Stopped: its process is there, its socket open, and it says nothing at all.
    for _ in $(seq 100); do
      [ "$(ps -o stat= -p "$downed" | cut -c1)" = T ] && break
      sleep 0.05
    done
    [ "$(ps -o stat= -p "$downed" | cut -c1)" = T ] || fail "the $side did not stop"
  fi
  local downed_at
  downed_at=$(date +%s)
  wait "$other" || fail "the $other_side's duel after the $side went down"
  [ "$(field result "$work/$other_side.out")" = victory ] ||
    fail "the $other_side did not win when the $side was brought down ($how): $(cat "$work/$other_side.out")"
  local took=$(( $(date +%s) - downed_at ))
  if [ "$how" = stop ]; then
    kill -CONT "$downed"
    wait "$downed" || fail "the $side's duel after it was continued"
    [ "$(field result "$work/$side.out")" = defeat ] ||
      fail "the $side that was stopped did not lose once continued: $(cat "$work/$side.out")"
  fi
  host_pid=
  join_pid=
  echo "duel: the $who was brought down on its second turn ($how): the $other_who won after $took s: ok"
}

downed_duel host kill
downed_duel join stop
downed_duel host stop
