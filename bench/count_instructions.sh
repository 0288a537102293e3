#!/usr/bin/env bash
# Instructions per frame of every scene, drawing included (software renderer, offscreen video
# driver), beside the floor frame, counted by callgrind: unlike times, these do not depend on
# what else the machine is doing. Usage: bench/count_instructions.sh [build-dir] [frames] [filter]
# (BENCH_BIN=path times another copy of valdrim_render_bench, e.g. one kept from before a change)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
frames=${2:-120}
filter=${3:-.}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$(realpath "${BENCH_BIN:-$build/bench/valdrim_render_bench}")
cd "$build/game"
names=$("$bin" --benchmark_list_tests | grep -E "$filter" | sed 's,/.*,,')
printf '| frame | instructions per frame (millions) |\n|---|---|\n'
for name in $names; do
    VALDRIM_BENCH_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$work/cg.%p" \
        --collect-atstart=no --toggle-collect='*frame_loop*' --toggle-collect='*floor_frames*' \
        "$bin" --benchmark_filter="^$name/" >"$work/out" 2>&1
    total=$(awk '/Collected :/ {n = $NF} END {print n + 0}' "$work/out")
    awk -v n="$name" -v t="$total" -v f="$frames" 'BEGIN {printf "| %s | %.2f |\n", n, t / f / 1e6}'
done
