#!/usr/bin/env bash
# Takes a screenshot of the real program in a virtual X server: `screenshot.sh en` (the default)
# writes docs/screenshot.png, `screenshot.sh zh` docs/screenshot_zh.png; a second argument names
# another file. Runs with a throw-away settings folder, so the user's preferences are neither read
# nor written.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --screenshot
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target fieldsmith fieldsmith-emulator

language=${1:-en}
case "$language" in
  en) out=${2:-docs/screenshot.png} ;;
  zh) out=${2:-docs/screenshot_zh.png} ;;
  *) echo "usage: $0 [en|zh] [OUT.png]" >&2; exit 2 ;;
esac
mkdir -p "$(dirname "$out")"
source scripts/window_session.sh
# Type a small Out 1 area into the coordinate table, as a user would: double-click a cell,
# type, Enter. The cell positions are those of the window's default layout at 1203 x 752.
type_cell() {
  xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 60 1
  sleep 0.3
  xdotool type --delay 20 -- "$3"
  xdotool key Return
  sleep 0.3
}
x_col=278; y_col=400; first_row=434; row_height=31
row=0
for vertex in "-1500 500" "-1500 2200" "1500 2200" "1500 500"; do
  read -r x y <<<"$vertex"
  top=$((first_row + row * row_height))
  type_cell $x_col $top "$x"
  type_cell $y_col $top "$y"
  row=$((row + 1))
done
# Give the last frames time to paint.
sleep 1
import -window "$window" "$out"
echo "Wrote $out"
