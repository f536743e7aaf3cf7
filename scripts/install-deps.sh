#!/usr/bin/env bash
# Installs every Debian 12 package the project needs. Safe to run twice.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config python3-glad
  libsdl2-dev libsdl2-mixer-dev libbullet-dev librecast-dev libimgui-dev fonts-dejavu-core libstb-dev
  nlohmann-json3-dev libavformat-dev libavcodec-dev libswscale-dev libavutil-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth libgl1-mesa-dri
)
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
