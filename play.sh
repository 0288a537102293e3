#!/usr/bin/env bash
# Installs what is missing, builds the game, generates its pictures and sounds, and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --parallel
cd build/game
exec ./valdrim "$@"
