#!/usr/bin/env bash
# The game asked to end by SIGTERM writes its save before it exits.
#   app_term_save.sh GAME SAVE_TOOL
set -u
game=$1
tool=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
SDL_AUDIODRIVER=dummy "$game" --time-server http://127.0.0.1:9/ --offscreen --data-dir "$dir/data" >"$dir/log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
  grep -q "Saves in" "$dir/log" && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
wait "$pid"
rc=$?
if ((rc != 0)); then echo "the game exited with $rc"; cat "$dir/log"; exit 1; fi
if ! grep -q "saved on quit" "$dir/log"; then echo "no save on quit logged"; cat "$dir/log"; exit 1; fi
if ! "$tool" show --data-dir "$dir/data" >/dev/null; then echo "the save does not load"; exit 1; fi
echo "1 passed, 0 failed"
