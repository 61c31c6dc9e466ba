#!/usr/bin/env bash
# Include lines point down the layers only: platform includes no game
# header; shell includes platform and itself (the splash may hand over to
# the main menu); the game folders include neither the runner nor an
# executable; the runner includes no executable. Prints each line that
# points up and fails if there is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

status=0
# check FOLDER ALLOWED_PREFIXES [EXCEPTION_LINE]
check() {
  local folder="$1" allowed="$2" exception="${3:-}"
  local found
  found="$(grep -rE '^#include "' "$folder" | grep -vE "#include \"($allowed)/" || true)"
  [[ -n "$exception" ]] && found="$(grep -vxF "$exception" <<<"$found" || true)"
  if [[ -n "$found" ]]; then
    echo "include lines that point up from $folder/:"
    echo "$found"
    status=1
  fi
}

check platform 'platform'
check shell 'platform|shell' 'shell/testSplash.cpp:#include "screens/MainScreen.h"'
for folder in gameplay achievements screens; do
  check "$folder" 'platform|shell|gameplay|achievements|screens'
done
check runner 'platform|shell|gameplay|achievements|screens|runner'
exit "$status"
