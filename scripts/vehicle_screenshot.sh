#!/usr/bin/env bash
# Screenshots of areas generated from a vehicle, in the real program in a virtual X server:
# Setting > Vehicle... with the example vehicle of docs/vehicle.md, Generate, then the fast case's
# group in the window. Writes docs/vehicle_generated.png (the window) and docs/vehicle_dialog.png
# (the dialog with its table of stopping distances); `vehicle_screenshot.sh zh` writes the Chinese
# ones (…_zh.png). Runs with a throw-away settings folder.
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
title=Vehicle
[[ "$language" == zh ]] && title=车辆
dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" | head -n1)
xdotool windowmove "$dialog" 20 20
sleep 0.3
# Generate (Alt+G) with the example vehicle the dialog starts with.
xdotool windowfocus --sync "$dialog" key alt+g
sleep 1
import -window "$dialog" "docs/vehicle_dialog$suffix.png"
xdotool windowfocus --sync "$dialog" key Escape
sleep 0.3
# Group 1, the fast case: the second row of the group list.
xdotool windowfocus --sync "$window"
xdotool mousemove --window "$window" "${GROUP_ROW_X:-60}" "${GROUP_ROW_Y:-265}" click 1
sleep 1
import -window "$window" "docs/vehicle_generated$suffix.png"
echo "Wrote docs/vehicle_dialog$suffix.png docs/vehicle_generated$suffix.png"
