#!/usr/bin/env bash
# Installs, from Debian's packages, what one use of the checkout needs and the machine does not
# have yet. Safe to run again: it installs only what is missing.
#   scripts/install-deps.sh play      building the game, its pictures and sounds (./play.sh)
#   scripts/install-deps.sh package   that, and what `cpack -G DEB` needs
#   scripts/install-deps.sh windows   building the Windows game (./scripts/build-windows.sh): the
#                                     game's tools, the MinGW-w64 cross compiler, Wine, NSIS, and
#                                     Debian's source entries for the libraries it builds from source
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
WINDOWS=(
  # the cross compiler, POSIX-threads flavour (std::thread), with windres for the resources;
  # dpkg-dev runs apt-get source's unpacking; googletest's sources build the tests for Windows
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 dpkg-dev
  googletest
  # running the Windows build, making its installer, and reading its resources
  wine wine64 nsis icoutils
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
  windows) wanted=("${PLAY[@]}" "${WINDOWS[@]}") ;;
  test) wanted=("${PLAY[@]}" "${PACKAGE[@]}" "${WINDOWS[@]}" "${TEST[@]}") ;;
  *) echo "usage: $0 play|package|windows|test" >&2; exit 2 ;;
esac

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

# The Windows game's libraries are built from Debian's source packages (apt-get source), which
# needs a source entry beside every binary one: same address, suites, parts and keyring. An entry
# of our own, written again only when the machine's binary entries change.
deb_src_entries() {
  local sources=/etc/apt/sources.list.d/debian.sources
  if [ -f "$sources" ]; then
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/deb-src/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' \
      "$sources"
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list
  fi
}
if [ "${1}" = windows ] || [ "${1}" = test ]; then
  src_entry=/etc/apt/sources.list.d/valdrim-deb-src.sources
  [ -f /etc/apt/sources.list.d/debian.sources ] || src_entry=/etc/apt/sources.list.d/valdrim-deb-src.list
  wanted_entry=$(deb_src_entries)
  if [ -z "$wanted_entry" ]; then
    echo "install-deps: no Debian package entries found: add a deb-src entry by hand" >&2
  elif [ "$(cat "$src_entry" 2>/dev/null)" != "$wanted_entry" ]; then
    echo "install-deps: adding Debian's source entries ($src_entry)"
    printf '%s\n' "$wanted_entry" | $SUDO tee "$src_entry" >/dev/null
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
  fi
fi

missing=()
for p in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
$SUDO apt-get -o DPkg::Lock::Timeout=600 update -qq
$SUDO apt-get install -o DPkg::Lock::Timeout=600 -y -qq --no-install-recommends "${missing[@]}"
