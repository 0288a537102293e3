#!/usr/bin/env bash
# Installs, from Debian's packages, what one use of the checkout needs and the machine does not
# have yet. Safe to run again: it installs only what is missing.
#   scripts/install-deps.sh play      building the game, its pictures and sounds (./play.sh)
#   scripts/install-deps.sh package   that, and what `cpack -G DEB` needs
#   scripts/install-deps.sh test      all of the above, and the test tools (./test.sh)
set -euo pipefail

PLAY=(
  # build
  cmake g++ ninja-build pkg-config
  # the game
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
  # asset generators: drawing, PNG and JPEG writing, fonts, Ogg Vorbis encoding
  libcairo2-dev libpng-dev libjpeg62-turbo-dev fonts-dejavu-core fonts-dejavu-extra
  libvorbis-dev libogg-dev
  libebur128-dev   # loudness (EBU R 128): the sound generator's levels and the mix tests
)
PACKAGE=(
  # the .deb's runtime dependencies are computed by dpkg-shlibdeps, which needs file
  dpkg-dev file
)
TEST=(
  # unit tests, benchmarks, fuzzing (clang's libFuzzer)
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev
  # end-to-end tests under a virtual display: screenshots, keys, window manager, keyboard layouts
  xvfb x11-utils x11-apps x11-xkb-utils xdotool imagemagick openbox wmctrl
  # checks of the desktop entry and the metainfo, and of the Debian package
  desktop-file-utils appstream lintian
)

case "${1:-}" in
  play) wanted=("${PLAY[@]}") ;;
  package) wanted=("${PLAY[@]}" "${PACKAGE[@]}") ;;
  test) wanted=("${PLAY[@]}" "${PACKAGE[@]}" "${TEST[@]}") ;;
  *) echo "usage: $0 play|package|test" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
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
