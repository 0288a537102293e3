#!/usr/bin/env bash
# Measures the real game on the title under Xvfb: CPU share of one core over 10 s and the peak
# resident memory, with the renderer the game picks. Not a test; prints the figures.
#   GAME_DIR=build/game tests/e2e/measure_title.sh [window|fullscreen] [seconds]
set -u
source "$(dirname "$0")/lib.sh"

mode=${1:-window}
seconds=${2:-10}
e2e_init "measure-$mode"
e2e_start_xvfb 1280x720x24
if [ "$mode" = fullscreen ]; then
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Return
else
    e2e_start_game
    e2e_answer_box Escape
fi
e2e_wait_game_window
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$E2E_GAME_PID/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
s0=$(date +%s.%N)
sleep "$seconds"
t1=$(ticks)
s1=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$E2E_GAME_PID/status")
awk -v t="$((t1 - t0))" -v hz="$hz" -v a="$s0" -v b="$s1" -v p="$peak" -v m="$mode" \
    'BEGIN { printf "title, %s: %.1f %% of a core over %.1f s, peak RSS %.1f MiB\n", m, 100 * t / hz / (b - a), b - a, p / 1024 }'
e2e_press F12
e2e_wait_exit 5
