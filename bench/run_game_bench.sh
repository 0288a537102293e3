#!/usr/bin/env bash
# Whole-game figures of the real game under Xvfb: start-up time to the first presented frame (and
# the shares of image decoding, sound decoding and data reading), CPU use on the title and while
# a key masher plays, peak resident memory and frame intervals, beside the floor program's CPU.
# Usage: bench/run_game_bench.sh [build-dir]   (after a build; prints a Markdown report)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
probe="$build/bench/valdrim_probe.so"
floor="$build/bench/valdrim_floor"
work=$(mktemp -d)
display=":$((90 + RANDOM % 9))"
trap 'kill -9 -- -$game_pgid 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
game_pgid=0

Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# CPU share of one core used by process $1 over $2 seconds.
cpu_share() {
    local a b
    a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
    awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) / hz / s * 100}'
}
hold() { xdotool keydown "$1"; sleep 0.06; xdotool keyup "$1"; sleep 0.12; }

# --- the game ------------------------------------------------------------------------------
cd "$game"
VALDRIM_PROBE_OUT="$work/probe.txt" LD_PRELOAD="$probe" setsid ./valdrim >"$work/game.log" 2>&1 &
game_pid=$!
game_pgid=$game_pid
box=""
for _ in $(seq 50); do
    box=$(xwininfo -root -tree | awk '/"Screen settings"/ {print $1; exit}')
    [ -n "$box" ] && xwininfo -id "$box" | grep -q IsViewable && break
    sleep 0.1
done
xdotool key --window "$box" Escape
sleep 2
title_cpu=$(cpu_share "$game_pid" 20)

hold space; sleep 1.2; hold f; sleep 1.5
letters=(q w e a s d z x c f)
( end=$((SECONDS + 38)); while [ $SECONDS -lt $end ]; do hold "${letters[RANDOM % ${#letters[@]}]}"; done ) &
masher=$!
sleep 2
attack_cpu=$(cpu_share "$game_pid" 20)
wait "$masher" || true
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
xdotool keydown F12; sleep 0.3; xdotool keyup F12
wait "$game_pid" || true

# --- the floor -----------------------------------------------------------------------------
"$floor" 25 &
floor_pid=$!
sleep 3
floor_cpu=$(cpu_share "$floor_pid" 20)
floor_kb=$(awk '/VmHWM/ {print $2}' "/proc/$floor_pid/status")
wait "$floor_pid" || true

# --- report --------------------------------------------------------------------------------
get() { awk -v k="$1" '$1 == k {print $2}' "$work/probe.txt"; }
intervals=$(awk '$1 == "present" {t[n++] = $2} END {
    for (i = 121; i < n && i < 121 + 3600; i++) print t[i] - t[i - 1] }' "$work/probe.txt" | sort -n)
count=$(printf '%s\n' "$intervals" | wc -l)
pct() { printf '%s\n' "$intervals" | awk -v p="$1" -v n="$count" 'NR == int(n * p / 100 + 0.999) {printf "%.2f", $1}'; }
over25=$(printf '%s\n' "$intervals" | awk '$1 > 25 {c++} END {print c + 0}')

cat <<REPORT
| figure | value |
|---|---|
| start-up to first presented frame (question excluded) | $(get first_present_ms) ms |
| of which image decoding | $(get image_decode_ms) ms |
| of which sound decoding | $(get sound_decode_ms) ms |
| of which data reading (enemy files, credits) | $(get data_read_ms) ms |
| CPU, title (20 s) | ${title_cpu} % of a core |
| CPU, playing with the key masher (20 s) | ${attack_cpu} % of a core |
| CPU, floor program (20 s) | ${floor_cpu} % of a core |
| peak resident memory, game | $((peak_kb / 1024)) MiB |
| peak resident memory, floor | $((floor_kb / 1024)) MiB |
| frame intervals measured | $count |
| frame interval median / p99 / max | $(pct 50) / $(pct 99) / $(pct 100) ms |
| frame intervals over 25 ms | $over25 |
REPORT
