#!/usr/bin/env bash
# Installs what building and playing need (no test tools), builds the game with its pictures and
# sounds, and starts it from the game directory. Options go to the game: ./play.sh -w
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh play
# A first set-up builds no tests, so no test library is needed; a build folder that ./test.sh
# set up keeps its settings (its game is the Release game all the same).
if [ ! -f build/CMakeCache.txt ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build --target game --parallel
cd build/game
exec ./valdrim "$@"
