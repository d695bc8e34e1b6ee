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
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
emulator_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  [[ -n "$emulator_pid" ]] && kill "$emulator_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# The start dialog searches for sensors: it finds the emulator on loopback, never the network.
./build/bin/fieldsmith-emulator --tcp 0 --udp 0 --discovery 0 >"$scratch/emulator.out" &
emulator_pid=$!
for _ in $(seq 50); do grep -q '^discovery ' "$scratch/emulator.out" 2>/dev/null && break; sleep 0.1; done
discovery=$(sed -n 's/^discovery //p' "$scratch/emulator.out")
[[ "$discovery" == 127.0.0.1:* ]] || { echo "the emulator did not start on loopback" >&2; exit 1; }
export FIELDSMITH_DISCOVERY_TARGET=$discovery

XDG_CONFIG_HOME=$scratch HOME=$scratch ./build/bin/fieldsmith &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MainWindow$' | head -n1)
# The start dialog's focused button, Create, starts a new KZ-05XX design.
start=$(timeout 20 xdotool search --sync --onlyvisible --name 'Fieldsmith' | head -n1)
xdotool windowfocus --sync "$start" key Return
sleep 0.3
xdotool windowfocus --sync "$window"
if [[ "$language" == en ]]; then
  # The program starts in Chinese: Language (the seventh menu) > English, the second entry.
  xdotool mousemove --window "$window" 263 10 click 1
  sleep 0.3
  xdotool key Down Down Return
  sleep 0.5
fi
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
