#!/usr/bin/env bash
# Every set-up battle-sim offers records its battles and replays them to the same battle lines
# and hashes; a record that cannot build its battle, or is cut short, fails and says why.
#   battle_sim_record_replay.sh BATTLE_SIM
set -euo pipefail
sim="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

setups=(
  "--setup default" "--setup hero-less" "--setup ruins --ruins-level 2" "--setup bot-fight" "--setup mixed"
  "--campaign 5" "--temple 2" "--ruins-level 3"
  "--ruins-level 2 --ruins-building 3 --deck-level 4 --hero-level 2"
)
for setup in "${setups[@]}"; do
  # shellcheck disable=SC2086
  if ! "$sim" --seed 4 --count 3 $setup --hash --record "$dir/record" >"$dir/played"; then
    echo "battle-sim $setup failed:"; cat "$dir/played"; exit 1
  fi
  if ! "$sim" --replay "$dir/record" --hash >"$dir/replayed"; then
    echo "the record of $setup did not replay:"; cat "$dir/replayed"; exit 1
  fi
  if ! diff <(grep '^seed ' "$dir/played") <(grep '^seed ' "$dir/replayed"); then
    echo "the replay of $setup gave other battle lines"; exit 1
  fi
  grep -qF "replayed 3 battles, 3 with every state hash as recorded" "$dir/replayed" || {
    echo "the replay of $setup did not check its hashes:"; cat "$dir/replayed"; exit 1
  }
done

# A record of a given set-up from before records kept its values.
"$sim" --seed 1 --count 1 --campaign 5 --record "$dir/record" >/dev/null
grep -v '^given ' "$dir/record" >"$dir/old"
if "$sim" --replay "$dir/old" >"$dir/out"; then echo "a record without its set-up replayed"; exit 1; fi
grep -qF 'replay: the record'"'"'s set-up is "given" without its values' "$dir/out" || {
  echo "the refusal of a record without its set-up does not say why:"; cat "$dir/out"; exit 1
}

# A record cut short: refused with its line before any battle.
head -n 20 "$dir/record" >"$dir/cut"
status=0
"$sim" --replay "$dir/cut" >"$dir/out" 2>"$dir/err" || status=$?
[[ $status -eq 2 ]] || { echo "a cut record gave exit status $status"; exit 1; }
grep -qF 'line 20: the last record has no "end"' "$dir/err" || { echo "the cut record's refusal:"; cat "$dir/err"; exit 1; }
echo "every set-up records and replays"
