#!/usr/bin/env bash
# Two real clients against a real server on a free loopback port: A hosts a private lobby and
# prints its code; B joins by that code, both attach to the relay with their own keys, B's
# messages reach A and A's echoes come back in order; when B leaves, A hears it and ends. A code
# that no lobby has is refused.
set -euo pipefail
server_bin=$1
client_bin=$2
work=$(mktemp -d)
host_pid=
trap 'kill $server_pid 2>/dev/null || true; [ -n "$host_pid" ] && kill $host_pid 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"' EXIT
source "$(dirname "${BASH_SOURCE[0]}")/two_clients.sh"

start_server

client A lobby-host > "$work/host.out" 2> "$work/host.log" &
host_pid=$!
code=
for _ in $(seq 400); do
  code=$(sed -n 's/^code \([A-Z0-9]*\)$/\1/p' "$work/host.out")
  [ -n "$code" ] && break
  sleep 0.05
done
[ -n "$code" ] || fail "the host printed no lobby code"
[ ${#code} -eq 6 ] || fail "the code is not 6 characters: $code"

client B lobby-join "$code" --messages 5 > "$work/join.out" 2> "$work/join.log" || fail "B's join"
grep -q '^peer connected$' "$work/join.out" || fail "B never met A: $(cat "$work/join.out")"
for i in 0 1 2 3 4; do
  [ "$(grep '^heard ' "$work/join.out" | sed -n "$((i + 1))p")" = "heard echo:message $i" ] || fail "B's answer $i: $(cat "$work/join.out")"
done

wait $host_pid || fail "A's exit"
host_pid=
grep -q '^peer left$' "$work/host.out" || fail "A did not hear B leave: $(cat "$work/host.out")"
[ "$(grep -c '^heard message ' "$work/host.out")" = 5 ] || fail "A's messages: $(cat "$work/host.out")"

# The lobby is gone with its host: the code no longer finds it.
if client C lobby-join "$code" > "$work/late.out" 2> "$work/late.log"; then fail "a late join found the lobby"; fi
grep -q 'no lobby' "$work/late.log" || fail "the late join's reason: $(cat "$work/late.log")"
echo "lobby: private code $code, 5 messages each way over the relay: ok"
