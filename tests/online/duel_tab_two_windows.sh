#!/usr/bin/env bash
# Two real game windows, each in its own virtual X display and on its own data folder, play a duel
# arranged by the duel tab's buttons against a real server on a free loopback port. Each folder is
# first played past the tutorial by the game itself (its dialog would lie over the tab). The host
# taps "Duels", the casual page and a private lobby; the code it logs is typed into the other
# window's join field. Both are made ready in the lobby and meet on the battlefield, where the
# computer plays each side over the link for a few turns (each side plays a card, and both compare
# the state hash after every mirrored action); then the joiner opens the battle's menu and
# surrenders: it loses, the host wins, both on the same state hash after the same mirrored turns,
# and both windows exit cleanly.
# With DUEL_TAB_SHOTS=DIR each window's screen is saved there once both players are in the lobby.
# Usage: duel_tab_two_windows.sh SERVER GAME SAVETOOL ASSETS_DIR
set -euo pipefail
server_bin=$1
game_bin=$2
save_tool=$3
assets=$4
work=$(mktemp -d)
chmod 700 "$work"
pids=()
# Every process this test started, by its own pid; the windows' displays last.
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
fail() {
  echo "FAIL: $*" >&2
  for f in "$work"/*.log "$work"/*.out; do [ -f "$f" ] && { echo "--- $f" >&2; tail -25 "$f" >&2; }; done
  exit 1
}
# Waits up to $1 seconds for command ${@:2} to succeed.
wait_for() {
  local seconds=$1
  shift
  local deadline=$(($(date +%s) + seconds))
  until "$@"; do
    [ "$(date +%s)" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}
alive() { kill -0 "$1" 2>/dev/null; }
export SDL_AUDIODRIVER=dummy

# The server, its minimum game version set through a private admin token (the duel tab's gate).
head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' > "$work/admin"
echo "Authorization: Bearer $(cat "$work/admin")" > "$work/auth"  # read by curl, never on a command line
"$server_bin" --port 0 --db :memory: --admin-token-file "$work/admin" > "$work/server.out" 2> "$work/server.log" &
pids+=($!)
wait_for 30 grep -q '^http ' "$work/server.out" || fail "the server did not start"
url=$(sed -n 's/^http //p' "$work/server.out" | head -1)
version=$(sed -n 's/^ *"_currentVersion": *\([0-9]*\).*/\1/p' "$assets/Settings/ArenaSettings.json" | head -1)
[ -n "$version" ] || fail "no game version in $assets/Settings/ArenaSettings.json"
curl -sf -X PUT -H @"$work/auth" --data "$version" "$url/v1/db/minVersion" > /dev/null ||
  fail "could not set the server's minimum game version"

# One virtual display per window, started one after the other (two that start at once may pick
# the same free number, and the second then fails).
declare -A display
for side in host join; do
  Xvfb -displayfd 3 -screen 0 1280x1280x24 -nolisten tcp 3> "$work/$side.display" > "$work/$side-xvfb.log" 2>&1 &
  xvfb_pid=$!
  pids+=($xvfb_pid)
  wait_for 30 grep -q '^[0-9]' "$work/$side.display" || fail "the $side's virtual display did not start"
  alive $xvfb_pid || fail "the $side's virtual display ended at once"
  display[$side]=:$(head -1 "$work/$side.display")
done

# Always started in the background: exec makes the background job's pid the game's own.
game() {
  local side=$1
  shift
  DISPLAY=${display[$side]} exec "$game_bin" --server "$url" --time-server "$url/time" --data-dir "$work/$side" "$@"
}
tutorial_done() { "$save_tool" show --data-dir "$work/$1" 2> /dev/null | grep -q '"_tutorialCompleted": true'; }

# Both folders past the tutorial at once: a guest signs in and the game plays its three parts on
# by itself; once the save says so, a termination signal ends it through its quit path, which saves.
declare -A prep
for side in host join; do
  mkdir -p "$work/$side"
  game $side --walk 'Confirm Language,Guest Login,Go Home' --tutorial-step 3:99 --frames 1000000 \
    > "$work/$side-tutorial.out" 2> "$work/$side-tutorial.log" &
  prep[$side]=$!
  pids+=(${prep[$side]})
done
for side in host join; do
  wait_for 400 tutorial_done $side || fail "the $side's tutorial did not end"
  kill -TERM "${prep[$side]}"
  status=0
  wait "${prep[$side]}" || status=$?
  [ $status -eq 0 ] || fail "the $side's tutorial run ended with $status"
done

# The host opens the duel tab's casual page and makes a private lobby; the run logs its code.
# The guest is remembered: its button may be gone, and pressing it is harmless.
game host --walk 'Guest Login,Go Home,Duels Button,tap:id_duel_tab_casual,tap:Create Private Lobby' --duel play \
  > "$work/host.out" 2> "$work/host.log" &
host_pid=$!
pids+=($host_pid)
code=
host_code() {
  code=$(sed -n 's/.*duel run: lobby code \([A-Z0-9]\{6\}\)$/\1/p' "$work/host.log" 2> /dev/null | tail -1)
  [ -n "$code" ] || { alive $host_pid || fail "the host ended before its lobby"; false; }
}
wait_for 120 host_code || fail "the host logged no lobby code"
[ "$(sed -n 's/^code //p' "$work/host.out")" = "$code" ] || fail "the host printed another code than it logged"

# The other window types the code into the join field of its own duel tab. Then it keeps pressing
# the battle's menu button, its quit and the surrender there (a walk step with nothing to press
# only logs so); on the battlefield the walk waits until the mirrored turns are played, so the
# first three after them give up, however long the lobby took.
turns=3
surrender=$(printf ',Menu,Menu Quit,Surrender%.0s' $(seq 60))
game join --walk "Guest Login,Go Home,Duels Button,tap:id_duel_tab_casual,tap:Join Code,type:$code,tap:Join Private Lobby$surrender" \
  --duel play --duel-turns $turns > "$work/join.out" 2> "$work/join.log" &
join_pid=$!
pids+=($join_pid)

in_lobby() { grep -q 'duel run: both players in the lobby' "$work/$1.log" 2> /dev/null; }
for side in host join; do
  wait_for 120 in_lobby $side || fail "the $side never showed both players in the lobby"
  if [ -n "${DUEL_TAB_SHOTS:-}" ]; then
    mkdir -p "$DUEL_TAB_SHOTS"
    # Both panels filled: the run presses ready a few seconds after this.
    import -display "${display[$side]}" -window root "$DUEL_TAB_SHOTS/duel-tab-lobby-$side.png" || true
  fi
done

# Back home after the result, each run prints it and exits.
for side in host join; do
  pid=$host_pid
  [ $side = join ] && pid=$join_pid
  wait_for 600 bash -c "! kill -0 $pid 2> /dev/null" || fail "the $side's duel did not end"
  status=0
  wait $pid || status=$?
  [ $status -eq 0 ] || fail "the $side's game exited with $status"
done
grep -q "Walk: pressed 'Surrender' in 'Battlefield'" "$work/join.log" || fail "the joiner never surrendered"
for side in host join; do
  grep -q 'duel run: ready' "$work/$side.log" || fail "the $side was never made ready"
  grep -Eq '^hash [0-9a-f]{16}$' "$work/$side.out" || fail "the $side printed no state hash"
done
host_result=$(sed -n 's/^result //p' "$work/host.out")
join_result=$(sed -n 's/^result //p' "$work/join.out")
[ "$host_result" = victory ] || fail "the host did not win over the surrender: '$host_result'"
[ "$join_result" = defeat ] || fail "the joiner that surrendered did not lose: '$join_result'"
grep -q "duel run: $turns turns played over the link" "$work/join.log" || fail "the joiner gave up before the mirrored turns"
# What each window mirrored: "mirrored T turns ended, P cards played here, Q there".
declare -A ended here there compared
for side in host join; do
  read -r ended[$side] here[$side] there[$side] < <(sed -n 's/^mirrored \([0-9]*\) turns ended, \([0-9]*\) cards played here, \([0-9]*\) there$/\1 \2 \3/p' "$work/$side.out")
  [ -n "${ended[$side]}" ] || fail "the $side printed no mirrored turns"
  compared[$side]=$(sed -n 's/^hashes compared //p' "$work/$side.out")
  [ "${ended[$side]}" -ge $turns ] || fail "the $side mirrored ${ended[$side]} turns, fewer than $turns"
  [ "${here[$side]}" -ge 1 ] && [ "${there[$side]}" -ge 1 ] || fail "the $side saw no card played on each side"
  # Every mirrored action's hash is compared after it; the turns' at least.
  [ "${compared[$side]}" -ge $((turns + 2)) ] || fail "the $side compared only ${compared[$side]} state hashes"
done
# The joiner's plays all came before its surrender, so the host heard each; a host play after the
# surrender may never reach the joiner.
[ "${there[host]}" = "${here[join]}" ] && [ "${there[join]}" -le "${here[host]}" ] ||
  fail "the windows disagree on the cards played: host ${here[host]}/${there[host]}, joiner ${here[join]}/${there[join]}"
[ "$(sed -n 's/^hash //p' "$work/host.out")" = "$(sed -n 's/^hash //p' "$work/join.out")" ] ||
  fail "the two windows end on different state hashes"
echo "duel tab: private code $code, ${ended[join]} turns mirrored (cards played: host ${here[host]}, joiner ${here[join]}), the joiner surrendered: host $host_result, joiner $join_result, ${compared[host]} and ${compared[join]} hashes compared, one hash: ok"
