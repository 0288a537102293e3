#!/usr/bin/env bash
# Instructions per frame of every scene, drawing and showing included (software renderer),
# beside the floor frame through the game's platform, counted by callgrind: unlike times, these
# do not depend on what else the machine is doing. Both ways players see the game, on a 1920x1080
# Xvfb screen with a window manager: a 640x480 window and desktop full screen (the X client's
# share of showing a frame counts; the X server's does not).
# Usage: bench/count_instructions.sh [build-dir] [frames] [filter]
# (BENCH_BIN=path counts another copy of valdrim_render_bench, e.g. one kept from before a change;
# VALDRIM_BENCH_WHOLE=1 draws every frame whole, without the draw list's parts)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
frames=${2:-120}
filter=${3:-.}
work=$(mktemp -d)
. "$(dirname "$0")/bench_lib.sh"
trap 'stop_screen; rm -rf "$work"' EXIT
bin=$(realpath "${BENCH_BIN:-$build/bench/valdrim_render_bench}")
start_screen 1920x1080x24
cd "$build/game"
# count NAME Escape|Return: millions of instructions per frame in a window or full screen.
count() {
    answer_question 1200 0.1 "$2" &
    VALDRIM_BENCH_X11=1 VALDRIM_BENCH_FRAMES=$frames valgrind --tool=callgrind \
        --callgrind-out-file="$work/cg.%p" --collect-atstart=no --toggle-collect='*frame_loop*' \
        --toggle-collect='*floor_frames*' "$bin" --benchmark_filter="^$1/" >"$work/out" 2>&1
    wait
    awk -v f="$frames" '/Collected :/ {n = $NF} END {printf "%.2f", n / f / 1e6}' "$work/out"
}
printf '| frame | window, millions of instructions | full screen, millions |\n|---|---|---|\n'
for name in $("$bin" --benchmark_list_tests | grep -E "$filter" | sed 's,/.*,,'); do
    printf '| %s | %s | %s |\n' "$name" "$(count "$name" Escape)" "$(count "$name" Return)"
done
