#!/usr/bin/env bash
# SaveTool show on saves that cannot be read: it changes nothing, exits 1 and says what the game
# will do with them, which differs for the old encrypted files and the local store.
#   save_tool_show.sh SAVETOOL
set -euo pipefail
tool="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

expect_refusal() {  # folder, text the message must hold, text it must not
  local folder="$1" says="$2" not="$3"
  local before
  before="$(ls -A "$folder")"
  if "$tool" show --data-dir "$folder" >"$dir/out" 2>"$dir/err"; then
    echo "show read $folder"; exit 1
  fi
  if ! grep -qF "$says" "$dir/err"; then echo "the message on $folder lacks '$says':"; cat "$dir/err"; exit 1; fi
  if grep -qF "$not" "$dir/err"; then echo "the message on $folder says '$not':"; cat "$dir/err"; exit 1; fi
  if [[ "$(ls -A "$folder")" != "$before" ]]; then echo "show changed $folder"; ls -A "$folder"; exit 1; fi
}

# An old encrypted file with no key to decrypt it: the game leaves it where it is.
mkdir -p "$dir/old"
head -c 64 /dev/urandom >"$dir/old/VestrelData.sav"
expect_refusal "$dir/old" "leave them as they are" "keep the damaged files aside"

# A damaged local save without a backup: the game keeps it aside and starts fresh.
mkdir -p "$dir/local"
echo "garbage" >"$dir/local/save.json"
expect_refusal "$dir/local" "keep the damaged files aside" "leave them as they are"
echo "ok"
