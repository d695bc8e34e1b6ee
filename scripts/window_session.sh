# Sourced by the screenshot scripts: starts a virtual X server, the emulator on loopback (the start
# dialog's search finds it there, never on the network) and the program with a throw-away settings
# folder; creates a new design from the start dialog and switches to English when `language` is en.
# Leaves DISPLAY, `window` (the main window's id) and `scratch` set, and cleans up on exit.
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
