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
# The start dialog comes up over the window; its focused button, Create, starts a new design.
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
