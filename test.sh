#!/usr/bin/env bash
# Installs what is missing (the test tools too), builds everything, then runs every test: unit,
# replay, end-to-end, install and package on the normal build, then the unit and replay suite
# again under ASan and UBSan, then the data-file readers under libFuzzer, then the Windows game
# cross-built and packed, its tests under Wine.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh test
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
cmake --build build --parallel "$jobs"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 900)

# The sanitizer build has its own game directory, so build/game keeps the Release game; it links
# the pictures and sounds the normal build generated instead of generating them again.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRIM_SANITIZE=ON \
      -DBUILD_TESTING=ON -DVALDRIM_ASSETS=OFF -DVALDRIM_GAME_DIR="$PWD/build-asan/game" \
      -DVALDRIM_MATERIAL_FROM="$PWD/build/game/Material" >/dev/null
cmake --build build-asan --parallel "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$jobs" --timeout 900)

# The data-file readers under libFuzzer (clang), each for a bounded time on its seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVALDRIM_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs"
(cd build-fuzz && ctest --output-on-failure --timeout 300)

# The Windows game, its packages and its tests under Wine and Xvfb (unit tests, the replays'
# Linux checksums, the game, its zip and installer). SDL for Windows and the Wine prefix come from
# the cache outside the checkout after the first run.
./scripts/build-windows.sh
(cd build-win && ctest --output-on-failure --parallel "$jobs" --timeout 900)
