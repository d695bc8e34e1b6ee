#!/usr/bin/env bash
# Screenshots of areas generated from a vehicle, in the real program in a virtual X server:
# Setting > Vehicle... with the example vehicle of docs/vehicle.md, Generate, then the fast case's
# group in the window. Writes docs/vehicle_dialog.png (the window with the vehicle form in its dock,
# right after Generate) and docs/vehicle_generated.png (the window with the fast case chosen);
# `vehicle_screenshot.sh zh` writes the Chinese ones (…_zh.png). Runs with a throw-away settings
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --screenshot
cmake -S . -B build >/dev/null
cmake --build build -j2 --target fieldsmith fieldsmith-emulator

language=${1:-en}
case "$language" in
  en) suffix= ;;
  zh) suffix=_zh ;;
  *) echo "usage: $0 [en|zh]" >&2; exit 2 ;;
esac
source scripts/window_session.sh
# Setting (the fourth menu) > Vehicle..., its last entry.
xdotool mousemove --window "$window" "${SETTING_MENU_X:-154}" 10 click 1
sleep 0.3
xdotool key Up Return
sleep 1
# Generate (Alt+G) with the example vehicle the form starts with.
xdotool windowfocus --sync "$window" key alt+g
sleep 1
import -window "$window" "docs/vehicle_dialog$suffix.png"
# The form's Close: the dock goes.
xdotool windowfocus --sync "$window" key Escape
sleep 0.3
# Group 1, the fast case: the second row of the group list.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" "${GROUP_ROW_X:-60}" "${GROUP_ROW_Y:-265}" click 1
sleep 1
import -window "$window" "docs/vehicle_generated$suffix.png"
echo "Wrote docs/vehicle_dialog$suffix.png docs/vehicle_generated$suffix.png"
