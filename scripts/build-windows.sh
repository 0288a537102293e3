#!/usr/bin/env bash
# Builds VALDRIM for 64-bit Windows on Debian and packs it: SDL for Windows from Debian's own
# sources (scripts/build-sdl-windows.sh, cached outside the checkout), the pictures, sounds and
# icon by the generators of the native build (build/, made here when missing), then in
# build-win/ the game, the simulator and the unit tests, and the packages
# build-win/valdrim-<version>-win64.zip and build-win/valdrim-<version>-win64-setup.exe.
#   scripts/install-deps.sh windows && scripts/build-windows.sh
# VALDRIM_NATIVE_BUILD and VALDRIM_WIN_BUILD name other build folders.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${VALDRIM_NATIVE_BUILD:-build}
win=${VALDRIM_WIN_BUILD:-build-win}
jobs=$(nproc 2>/dev/null || echo 2)
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

sdl=$(scripts/build-sdl-windows.sh)

# The generators run on this machine: the Windows package carries the very files the Linux game
# reads, and the icon they draw.
if [ ! -f "$native/CMakeCache.txt" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
if ! grep -q '^VALDRIM_ASSETS:BOOL=ON' "$native/CMakeCache.txt"; then
  echo "build-windows: $native does not generate the pictures and sounds (VALDRIM_ASSETS=OFF)" >&2
  exit 1
fi
cmake --build "$native" --target generate_images generate_sounds --parallel "$jobs"
game=$(sed -n 's/^VALDRIM_GAME_DIR:PATH=//p' "$native/CMakeCache.txt")

cmake -S . -B "$win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$PWD/scripts/mingw-w64-x86_64.cmake" -DVALDRIM_WIN_PREFIX="$sdl" \
      -DVALDRIM_ASSETS=OFF -DVALDRIM_MATERIAL_FROM="$game/Material" \
      -DVALDRIM_WINDOWS_ICON="$(cd "$native" && pwd)/icons/valdrim.ico" \
      -DBUILD_TESTING=ON "${launcher[@]}" >/dev/null
cmake --build "$win" --parallel "$jobs"
cmake --build "$win" --target windows_packages
