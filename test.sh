#!/usr/bin/env bash
# Installs what is missing, builds everything, then runs every test: unit, replay and
# end-to-end on the normal build, then the unit and replay suite again under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel "$jobs"
(cd build && ctest --output-on-failure --parallel "$jobs" --timeout 900)

# The sanitizer build reuses the game directory (and its generated assets) of the normal build.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVALDRIM_SANITIZE=ON \
      -DVALDRIM_ASSETS=OFF -DVALDRIM_GAME_DIR="$PWD/build/game" >/dev/null
cmake --build build-asan --parallel "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --parallel "$jobs" --timeout 900)

# The data-file readers under libFuzzer (clang), each for a bounded time on its seed corpus.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVALDRIM_FUZZ=ON >/dev/null
cmake --build build-fuzz --parallel "$jobs"
(cd build-fuzz && ctest --output-on-failure --timeout 300)
