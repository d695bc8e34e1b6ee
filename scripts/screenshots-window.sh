#!/usr/bin/env bash
# Screenshots of the window at work, in English and Chinese, taken of the real program in a
# virtual X server:
#   docs/window-file-{en,zh}.png       the status bar's file field with the unsaved mark
#   docs/window-iosim-{en,zh}.png      the docks with the IO simulation dock open
#   docs/window-progress-{en,zh}.png   a Read All on its way ("Group N of 64")
#   docs/window-lost-{en,zh}.png       the message of a lost connection
#   docs/window-lost-after-{en,zh}.png the window once that box is gone: faded scan, grey lamps, "Lost"
#   docs/window-reconnected-{en,zh}.png after Connections > Reconnect to the sensor back on its port
#   docs/window-undo-{en,zh}.png       a file opened, another opened, then Undo: the first one's
#                                      whole design, named in the file field
#   docs/window-readsave-{en,zh}.png   the demo sensor's design read, then Save: the field names
#                                      the sensor, and the dialog offers no file's name
#   docs/window-vehicle-{en,zh}.png    the vehicle form in its dock beside the view, a problem's
#                                      region shown
# `screenshots-window.sh [BIN_DIR] [PREFIX] [SCENES]` takes the programs from BIN_DIR (default
# build/bin, built first), writes PREFIX-<scene>-<lang>.png (default docs/window) and runs the
# scenes named (default "file iosim progress lost"); another build's BIN_DIR gives pictures of
# that build to compare with. Every run has throw-away settings and home folders; the program and
# the emulator talk only on loopback. The progress and lost scenes need the sensor port 8080 free
# on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-}
prefix=${2:-docs/window}
scenes=${3:-file iosim progress lost undo readsave vehicle}
if [[ -z "$bin" ]]; then
  bash scripts/install-deps.sh --screenshot
  cmake -S . -B build >/dev/null
  cmake --build build -j"$(nproc)" --target fieldsmith fieldsmith-emulator
  bin=build/bin
fi
bin=$(cd "$bin" && pwd)
mkdir -p "$(dirname "$prefix")"

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
emulator_pid=
scratch=
stop_run() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null || true
  [[ -n "$emulator_pid" ]] && kill "$emulator_pid" 2>/dev/null && wait "$emulator_pid" 2>/dev/null || true
  app_pid=
  emulator_pid=
  [[ -n "$scratch" ]] && rm -rf "$scratch"
  scratch=
}
cleanup() {
  stop_run
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# Starts the emulator on loopback (extra options in "$@"); FIELDSMITH_DISCOVERY_TARGET then
# points at its discovery port, so the start dialog finds it and nothing else.
start_emulator() {
  "$bin/fieldsmith-emulator" --discovery 0 "$@" >"$scratch/emulator.out" &
  emulator_pid=$!
  for _ in $(seq 50); do grep -q '^discovery ' "$scratch/emulator.out" 2>/dev/null && break; sleep 0.1; done
  local discovery
  discovery=$(sed -n 's/^discovery //p' "$scratch/emulator.out")
  [[ "$discovery" == 127.0.0.1:* ]] || { echo "the emulator did not start on loopback" >&2; exit 1; }
  export FIELDSMITH_DISCOVERY_TARGET=$discovery
}

# Starts the program with fresh settings in the scene's language (arguments in "$@") and sets
# $window.
start_app() {
  mkdir -p "$scratch/LaserSensor"
  printf '[General]\nLanguage=%s\n' "$([[ $lang == en ]] && echo 1 || echo 0)" >"$scratch/LaserSensor/Parameters.conf"
  XDG_CONFIG_HOME=$scratch HOME=$scratch "$bin/fieldsmith" "$@" >/dev/null 2>&1 &
  app_pid=$!
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MainWindow$' | head -n1)
}

# Type into the Out 1 coordinate table as a user does: double-click a cell, type, Enter. The
# cells are those of the default layout at 1203 x 752.
type_cell() {
  xdotool mousemove --window "$window" "$1" "$2" click --repeat 2 --delay 60 1
  sleep 0.3
  xdotool type --delay 20 -- "$3"
  xdotool key Return
  sleep 0.3
}
type_area() {
  local x_col=278 y_col=400 first_row=434 row_height=31 row=0 x y top
  for vertex in "$@"; do
    read -r x y <<<"$vertex"
    top=$((first_row + row * row_height))
    type_cell $x_col $top "$x"
    type_cell $y_col $top "$y"
    row=$((row + 1))
  done
}

# Writes the picture small: 256 colours are plenty for a form.
shoot() {
  local what=$1 out=$2
  sleep 0.8
  import -window "$what" "$scratch/shot.png"
  convert "$scratch/shot.png" -strip +dither -colors 256 "PNG8:$out"
  echo "Wrote $out"
}

# The window's part of the whole screen, with the boxes that stand over it.
shoot_screen() {
  local out=$1 geometry
  sleep 0.5
  geometry=$(xdotool getwindowgeometry --shell "$window" | awk -F= '/^(X|Y|WIDTH|HEIGHT)=/{v[$1]=$2} END{print v["WIDTH"] "x" v["HEIGHT"] "+" v["X"] "+" v["Y"]}')
  import -window root "$scratch/shot.png"
  convert "$scratch/shot.png" -crop "$geometry" +repage -strip +dither -colors 256 "PNG8:$out"
  echo "Wrote $out"
}

port_free() {
  ! ss -ltnH "sport = :$1" 2>/dev/null | grep -q .
}

# Connects from the start dialog over Ethernet to the sensor it found: the Ethernet tab, then
# Connect. The dialog's layout is the form's at its default size.
connect_from_start_dialog() {
  local start
  start=$(timeout 20 xdotool search --sync --onlyvisible --name 'Fieldsmith' | head -n1)
  xdotool windowfocus --sync "$start"
  sleep 1.5   # the discovery answer arrives
  xdotool mousemove --window "$start" "$ETH_TAB_X" "$ETH_TAB_Y" click 1
  sleep 1.0
  xdotool mousemove --window "$start" "$CONNECT_X" "$CONNECT_Y" click 1
}
ETH_TAB_X=269; ETH_TAB_Y=146
CONNECT_X=85; CONNECT_Y=188

scene_file() {
  local lang=$1
  start_app
  local start
  start=$(timeout 20 xdotool search --sync --onlyvisible --name 'Fieldsmith' | head -n1)
  xdotool windowfocus --sync "$start" key Return
  sleep 0.3
  xdotool windowfocus --sync "$window"
  type_area "-1500 500" "-1500 2200" "1500 2200" "1500 500"
  # Save (Ctrl+S) names the file; one more edit marks it unsaved again.
  xdotool windowfocus --sync "$window" key ctrl+s
  # The save dialog's file name field has the focus.
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$(save_title)" | head -n1)
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool type --delay 20 -- "$scratch/forklift-7"
  xdotool key Return
  sleep 0.8
  xdotool windowfocus --sync "$window"
  type_cell 400 $((434 + 31)) "2400"
  shoot "$window" "$prefix-file-$lang.png"
}

save_title() { [[ $lang == en ]] && echo 'Save Config file' || echo '保存配置文件'; }
open_title() { [[ $lang == en ]] && echo 'Open Config file' || echo '打开配置文件'; }

# Two designs of model 0: the emulator's (arcs in group 0) and the same with polygons there.
make_designs() {
  start_emulator --tcp 0 --udp 0
  local tcp
  tcp=$(sed -n 's/^tcp //p' "$scratch/emulator.out")
  "$bin/fieldsmith-cli" read --quiet --sensor "tcp://$tcp" --model 0 -o "$scratch/base.RQ05"
  kill "$emulator_pid"
  wait "$emulator_pid" 2>/dev/null || true
  emulator_pid=
  "$bin/fieldsmith-cli" convert --quiet "$scratch/base.RQ05" "$scratch/base.json"
  python3 - "$scratch/base.json" "$scratch/other.json" <<'PY'
import json, sys
design = json.load(open(sys.argv[1]))
design['groups'][0]['outputs'] = [
    {'shape': 0, 'points': [[-800, 300], [-500, 1600], [500, 1600], [800, 300]]},
    {'shape': 0, 'points': [[-1200, 300], [-900, 2600], [900, 2600], [1200, 300]]},
    {'shape': 0, 'points': [[-1600, 300], [-1300, 3600], [1300, 3600], [1600, 300]]}]
json.dump(design, open(sys.argv[2], 'w'))
PY
  "$bin/fieldsmith-cli" convert --quiet "$scratch/other.json" "$scratch/other.RQ05"
}

# File > Open (Ctrl+O) with the path typed into the dialog's name field.
open_file() {
  xdotool windowfocus --sync "$window" key ctrl+o
  local dialog
  dialog=$(timeout 20 xdotool search --sync --onlyvisible --name "$(open_title)" | head -n1)
  xdotool windowfocus --sync "$dialog"
  sleep 0.5
  xdotool type --delay 10 -- "$1"
  xdotool key Return
  sleep 0.8
}

new_design_from_start_dialog() {
  local start
  start=$(timeout 20 xdotool search --sync --onlyvisible --name 'Fieldsmith' | head -n1)
  xdotool windowfocus --sync "$start" key Return
  sleep 0.3
}

scene_undo() {
  local lang=$1
  make_designs
  start_app
  new_design_from_start_dialog
  open_file "$scratch/base.RQ05"
  open_file "$scratch/other.RQ05"
  # Undo in group 0, which has no change of its own since other.RQ05 came: base.RQ05 as it was.
  xdotool windowfocus --sync "$window" key ctrl+z
  shoot "$window" "$prefix-undo-$lang.png"
}

scene_readsave() {
  local lang=$1
  start_app --demo
  # The read after connecting ends in "Parameters Read OK", whose OK has the focus.
  sleep 4
  xdotool key Return
  sleep 0.5
  xdotool windowfocus --sync "$window" key ctrl+s
  timeout 20 xdotool search --sync --onlyvisible --name "$(save_title)" >/dev/null
  shoot_screen "$prefix-readsave-$lang.png"
}

scene_vehicle() {
  local lang=$1
  make_designs
  start_app
  new_design_from_start_dialog
  open_file "$scratch/base.RQ05"
  # Setting (the fourth menu) > Vehicle..., its last entry.
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" "${SETTING_MENU_X:-154}" 10 click 1
  sleep 0.3
  xdotool key Up Return
  sleep 1
  # Check (Alt+H), then the problem of Out 1 falling short, the second line of the list.
  xdotool key alt+h
  sleep 0.8
  xdotool mousemove --window "$window" 1040 439 click 1
  xdotool mousemove --window "$window" 700 720
  shoot "$window" "$prefix-vehicle-$lang.png"
}

scene_iosim() {
  local lang=$1
  start_app --demo
  # The read after connecting ends in "Parameters Read OK", whose OK has the focus.
  sleep 4
  xdotool key Return
  sleep 0.5
  # The View tool bar's last button, "IO Simulation".
  xdotool windowfocus --sync "$window"
  xdotool mousemove --window "$window" 469 41 click 1
  xdotool mousemove --window "$window" 700 720
  shoot "$window" "$prefix-iosim-$lang.png"
}

scene_progress() {
  local lang=$1
  port_free 8080 || { echo "127.0.0.1:8080 is taken: no progress picture" >&2; return; }
  start_emulator --tcp 8080 --udp 0 --delay-ms 120
  start_app
  connect_from_start_dialog
  sleep 2.5
  shoot_screen "$prefix-progress-$lang.png"
}

scene_lost() {
  local lang=$1
  port_free 8080 || { echo "127.0.0.1:8080 is taken: no lost-link picture" >&2; return; }
  start_emulator --tcp 8080 --udp 0
  start_app
  connect_from_start_dialog
  # The read after connecting ends in "Parameters Read OK", whose OK has the focus.
  sleep 4
  xdotool key Return
  sleep 0.5
  kill "$emulator_pid"
  wait "$emulator_pid" 2>/dev/null || true
  emulator_pid=
  sleep 1.5
  shoot_screen "$prefix-lost-$lang.png"
  # The box gone: the last scan faded, the lamps grey, "Lost: ..." and no "Verified".
  xdotool key Return
  sleep 0.5
  shoot "$window" "$prefix-lost-after-$lang.png"
  # The sensor back on its port, and Connections > Reconnect (Ctrl+Alt+N): live and verified again.
  start_emulator --tcp 8080 --udp 0
  xdotool windowfocus --sync "$window" key ctrl+alt+n
  sleep 4
  xdotool key Return
  sleep 1
  shoot "$window" "$prefix-reconnected-$lang.png"
}

lang=en
for lang in en zh; do
  for scene in $scenes; do
    scratch=$(mktemp -d)
    export FIELDSMITH_DISCOVERY_TARGET=127.0.0.1:9
    "scene_$scene" "$lang"
    stop_run
  done
done
