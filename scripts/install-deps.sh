#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need, only those missing.
# Runs `apt-get update` once, and only when something must be installed. Works as root without sudo.
# Pass --screenshot to also install what scripts/screenshot.sh needs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qtbase5-dev qtbase5-dev-tools libqt5serialport5-dev libqt5opengl5-dev
  qttools5-dev qttools5-dev-tools
  libgl1-mesa-dri libbenchmark-dev libgtest-dev
  clang libclang-rt-14-dev
  fonts-wqy-microhei  # the interface starts in Chinese
  fonts-dejavu-core poppler-utils  # the commissioning report's font; its tests read it back with pdftotext
)
if [[ "${1:-}" == "--screenshot" ]]; then
  packages+=(xvfb xauth xdotool x11-utils imagemagick)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
