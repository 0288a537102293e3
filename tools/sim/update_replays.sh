#!/usr/bin/env bash
# Regenerates the checksums of the replay tests in tests/replay/ from the game as it is now.
# With --rerecord it first plays the bot-made key scripts again (needed after a change of the
# enemy data or the rules, when a recorded script no longer reaches its round clear or defeat).
#   tools/sim/update_replays.sh <build folder> [--rerecord]
set -euo pipefail
src=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -ge 1 ] || { echo "usage: $0 <build folder> [--rerecord]" >&2; exit 2; }
build=$(cd "$1" && pwd)
rerecord=0
[ "${2:-}" = "--rerecord" ] && rerecord=1
sim="$build/tools/sim/valdrim_sim"
[ -x "$sim" ] || { echo "$sim is missing: build the valdrim_sim target first" >&2; exit 2; }
game=$(sed -n 's/^VALDRIM_GAME_DIR:PATH=//p' "$build/CMakeCache.txt")
cd "$game"
replay="$src/tests/replay"
while read -r name seed scenes recipe; do
  case "$name" in ''|'#'*) continue ;; esac
  keys="$replay/$name.keys"
  if [ "$rerecord" = 1 ] && [ "$recipe" != "hand" ]; then
    # shellcheck disable=SC2086  # the recipe is a list of simulator options
    "$sim" --seed "$seed" $recipe --record-keys "$keys" >/dev/null
  fi
  hash=$("$sim" --seed "$seed" --keys "$keys" --draws --trace-hash --require-scenes "$scenes" |
         sed -n 's/^trace fnv64 \([0-9a-f]*\).*/\1/p')
  echo "$hash" > "$replay/$name.fnv64"
  echo "$name: $hash"
done < "$replay/cases.txt"
