#!/usr/bin/env bash
# Draws the README's pictures of the screens around the run: render.sh
# KELVARA SIZE FOLDER runs the game at KELVARA headless at SIZE (768x1024 or
# 1080x1920) on a fresh store of its own (100 coins), seed 7 and clock
# 1798000000, by the script render-SIZE.txt beside this file, and writes the
# pictures into FOLDER. The same build draws the same pictures on any
# machine: the fonts are the game's own, the store, clock and seed fixed.
set -euo pipefail
[[ $# -eq 3 ]] || { echo "usage: render.sh KELVARA 768x1024|1080x1920 FOLDER" >&2; exit 2; }
kelvara="$(realpath "$1")" size="$2" folder="$3"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/render-$size.txt"
[[ -f "$script" ]] || { echo "render.sh: no script for $size ($script)" >&2; exit 2; }
store="$(mktemp -d)"
trap 'rm -rf "$store"' EXIT
mkdir -p "$folder"
cd "$folder"
if ! SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$kelvara" --headless --window "$size" \
    --data-dir "$store/data" --cache-dir "$store/cache" --seed 7 --clock 1798000000 \
    --script "$script" >"$store/log.txt" 2>&1; then
  echo "render.sh: the game failed drawing $size; its log:" >&2
  cat "$store/log.txt" >&2
  exit 1
fi
