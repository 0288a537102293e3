#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the asset generators and the tests need
# and the machine does not have yet. Safe to run again: it installs only what is missing.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ ninja-build pkg-config
  # the game
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  # asset generators: drawing, fonts, Ogg Vorbis encoding
  libcairo2-dev libpng-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-dejavu-extra
  libvorbis-dev libogg-dev sox
  # tests and benchmarks
  googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # end-to-end tests under a virtual display
  xvfb x11-utils x11-apps xdotool imagemagick openbox wmctrl
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
