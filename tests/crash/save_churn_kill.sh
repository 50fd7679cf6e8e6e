#!/usr/bin/env bash
# Kills a saving process with SIGKILL at random moments; after every kill the save must load whole
# with at least the count the process last reported as saved.
#   save_churn_kill.sh SAVE_TOOL [KILLS]
set -u
tool=$1
kills=${2:-30}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
RANDOM=$$
last=0
for ((i = 1; i <= kills; i++)); do
  : >"$dir/out"
  "$tool" churn --data-dir "$dir/data" >"$dir/out" 2>"$dir/err" &
  pid=$!
  # 20 to 400 ms: long enough for some saves, short enough to land anywhere inside one.
  sleep "0.$(printf '%03d' $((20 + RANDOM % 380)))"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null
  # The last whole line printed: a save that had returned.
  printed=$(grep -E '^[0-9]+$' "$dir/out" | tail -n 1)
  if [[ -n "$printed" ]]; then last=$printed; fi
  if ! "$tool" show --data-dir "$dir/data" >"$dir/show" 2>"$dir/show.err"; then
    echo "kill $i: show failed:"; cat "$dir/show.err"; exit 1
  fi
  count=$(grep -oE '"_daysLoggedIn": *[0-9]+' "$dir/show" | grep -oE '[0-9]+$')
  if [[ -z "$count" ]]; then echo "kill $i: no counter in the save"; head -c 400 "$dir/show"; exit 1; fi
  if ((count < last)); then
    echo "kill $i: the save holds $count but $last had been saved"; exit 1
  fi
  last=$count
done
echo "$kills kills, counter at $last"
echo "1 passed, 0 failed"
