#!/usr/bin/env bash
# Include lines point down the layers only: platform includes no game
# header; shell includes platform and itself (the splash may hand over to
# the main menu); the game folders include neither the runner nor an
# executable; the runner includes no executable, and an executable (app,
# web) none of the other. Between the game folders
# only navigation crosses, besides the achievements' counting and catalogue:
# the run includes the screens only where it shows its overlays, the screens
# and the achievements name the play layer only to start a run or to have
# its pictures decoded ahead (an overlay reaches the run it covers through
# RunControl), and the achievements
# include no screen. Prints each line that breaks a rule and fails if there
# is one.
set -euo pipefail
cd "$(dirname "$0")/../src"

status=0
report() {
  local what="$1" found="$2"
  if [[ -n "$found" ]]; then
    echo "$what:"
    echo "$found"
    status=1
  fi
}

# check FOLDER ALLOWED_PREFIXES [EXCEPTIONS]: EXCEPTIONS is an extended
# regular expression over "file:line" of the include lines it lets through.
check() {
  local folder="$1" allowed="$2" exceptions="${3:-}"
  local found
  found="$(grep -rE '^#include "' "$folder" | grep -vE "#include \"($allowed)/" || true)"
  [[ -n "$exceptions" ]] && found="$(grep -vE "$exceptions" <<<"$found" || true)"
  report "include lines that point up or across from $folder/" "$found"
}

check platform 'platform'
check shell 'platform|shell' '^shell/testSplash\.cpp:#include "screens/MainScreen\.h"$'
check gameplay 'platform|shell|gameplay|achievements' \
  '^gameplay/PlayAreaOverlays\.cpp:#include "screens/[A-Za-z]+\.h"$'
check achievements 'platform|shell|achievements' ':#include "gameplay/PlayArea\.h"$'
check screens 'platform|shell|screens|achievements' ':#include "gameplay/PlayArea\.h"$'
check runner 'platform|shell|gameplay|achievements|screens|runner'
check app 'platform|shell|gameplay|achievements|screens|runner|app'
check web 'platform|shell|gameplay|achievements|screens|runner|web'

report "the play layer named outside gameplay/ for more than starting a run" \
  "$(grep -rnw 'PlayArea' shell screens achievements |
    grep -vE '#include "gameplay/PlayArea\.h"$|PlayArea::(createScene|preloadPictures)\(\)' ||
    true)"
exit "$status"
