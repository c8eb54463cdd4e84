#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  libsdl2-dev libx11-dev libgl-dev libgtest-dev libpugixml-dev zlib1g-dev libminizip-dev liblzo2-dev
  libboost-dev libopenal-dev libvorbis-dev libstb-dev
  fonts-dejavu-core fonts-dejavu-extra librsvg2-bin
  xvfb xauth xdotool x11-apps imagemagick
  clang libclang-rt-14-dev picosat
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
