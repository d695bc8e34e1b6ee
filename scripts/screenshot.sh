#!/usr/bin/env bash
# Takes docs/screenshot.png of the real program in a virtual X server.
# Runs with a throw-away settings folder, so the user's preferences are neither read nor written.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --screenshot
cmake -S . -B build >/dev/null
cmake --build build -j"$(nproc)" --target fieldsmith

out=${1:-docs/screenshot.png}
mkdir -p "$(dirname "$out")"
scratch=$(mktemp -d)
display=:$((90 + RANDOM % 100))

Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=
cleanup() {
  [[ -n "$app_pid" ]] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

XDG_CONFIG_HOME=$scratch HOME=$scratch ./build/bin/fieldsmith &
app_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^MainWindow$' | head -n1)
# Give the first frames time to paint.
sleep 2
import -window "$window" "$out"
echo "Wrote $out"
