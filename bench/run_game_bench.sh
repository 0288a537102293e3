#!/usr/bin/env bash
# Whole-game figures of the real game under Xvfb: start-up time to the first presented frame (and
# the shares of image decoding, sound decoding and data reading), CPU use on the title and while
# a key masher plays, peak resident memory and frame intervals, beside the floor program's CPU.
# Usage: bench/run_game_bench.sh [build-dir]   (after a build; prints a Markdown report)
# FLOOR=path runs the shared reference floor program (built from its source) instead of ours.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
game="$build/game"
probe="$build/bench/valdrim_probe.so"
floor="$build/bench/valdrim_floor"
work=$(mktemp -d)
display=":$((90 + RANDOM % 9))"
trap 'kill -9 -- -$game_pgid 2>/dev/null || true; kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
game_pgid=0

# -noreset: a desktop always has clients, so its X server never resets; Xvfb does when the last
# client leaves, and the start-up question's box is just that, which left the game's own
# connection waiting some 80 ms for the reset.
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=$display SDL_AUDIODRIVER=dummy
# The game's records go to the bench's own folder, never the real home's.
export XDG_DATA_HOME="$work/data"
sleep 1

. "$(dirname "$0")/bench_lib.sh"

# --- the game ------------------------------------------------------------------------------
cd "$game"
XDG_CONFIG_HOME="$work/config" VALDRIM_PROBE_OUT="$work/probe.txt" LD_PRELOAD="$probe" setsid ./valdrim >"$work/game.log" 2>&1 &
game_pid=$!
game_pgid=$game_pid
answer_question 50 0.1
sleep 2
title_cpu=$(cpu_share "$game_pid" 20)

start_battle_with_masher 38
sleep 2
attack_cpu=$(cpu_share "$game_pid" 20)
wait "$masher" || true
peak_kb=$(awk '/VmHWM/ {print $2}' "/proc/$game_pid/status")
xdotool keydown F12; sleep 0.3; xdotool keyup F12
wait "$game_pid" || true

# --- the floor -----------------------------------------------------------------------------
if [ -n "${FLOOR:-}" ]; then
    SDL_FRAMEBUFFER_ACCELERATION=0 VALDRIM_PROBE_OUT="$work/floor_probe.txt" LD_PRELOAD="$probe" \
        "$FLOOR" --renderer software --warmup 2 --seconds 25 >/dev/null &
else
    VALDRIM_PROBE_OUT="$work/floor_probe.txt" LD_PRELOAD="$probe" "$floor" 25 &
fi
floor_pid=$!
sleep 3
floor_cpu=$(cpu_share "$floor_pid" 20)
floor_kb=$(awk '/VmHWM/ {print $2}' "/proc/$floor_pid/status")
wait "$floor_pid" || true

# --- report --------------------------------------------------------------------------------
# BENCH_KEEP=dir keeps the probes' raw files (every present's time stamp) for a closer look.
if [ -n "${BENCH_KEEP:-}" ]; then mkdir -p "$BENCH_KEEP" && cp "$work"/*.txt "$BENCH_KEEP"/; fi
get() { awk -v k="$1" '$1 == k {print $2}' "$work/probe.txt"; }
# Frame intervals from the 121st present on, for up to 60 s; the floor's show the machine's own
# scheduling noise beside the game's.
intervals_of() { awk '$1 == "present" {t[n++] = $2} END {
    for (i = 121; i < n && i < 121 + 3600; i++) print t[i] - t[i - 1] }' "$1" | sort -n; }
intervals=$(intervals_of "$work/probe.txt")
floor_intervals=$(intervals_of "$work/floor_probe.txt")
# pct P LIST: the P-th percentile of a sorted list; over25 LIST: how many exceed 25 ms.
pct() { printf '%s\n' "$2" | awk -v p="$1" -v n="$(printf '%s\n' "$2" | wc -l)" 'NR == int(n * p / 100 + 0.999) {printf "%.2f", $1}'; }
over25() { printf '%s\n' "$1" | awk '$1 > 25 {c++} END {print c + 0}'; }
count=$(printf '%s\n' "$intervals" | wc -l)
floor_count=$(printf '%s\n' "$floor_intervals" | wc -l)

cat <<REPORT
| figure | value |
|---|---|
| start-up to first presented frame (question excluded) | $(get first_present_ms) ms |
| image decoding up to the first frame, CPU summed over the main and the reader threads | $(get image_decode_ms) ms |
| image decoding after it (the battle's sheets, the enemies, the background slots) | $(get image_decode_after_first_present_ms) ms |
| of which sound decoding | $(get sound_decode_ms) ms |
| of which data reading (enemy files, credits) | $(get data_read_ms) ms |
| CPU, title (20 s) | ${title_cpu} % of a core |
| CPU, playing with the key masher (20 s) | ${attack_cpu} % of a core |
| CPU, floor program (20 s) | ${floor_cpu} % of a core |
| peak resident memory, game | $(awk -v k="$peak_kb" 'BEGIN {printf "%.1f", k / 1024}') MiB |
| peak resident memory, floor | $(awk -v k="$floor_kb" 'BEGIN {printf "%.1f", k / 1024}') MiB |
| start-up CPU: user / system / minor page faults | $(get startup_user_ms) ms / $(get startup_system_ms) ms / $(get startup_minor_faults) |
| start-up moments: libraries loaded / video up / first image / last image decoded / last texture filled, before the first frame | $(get at_libraries_loaded_ms) / $(get at_video_up_ms) / $(get at_first_image_start_ms) / $(get at_last_image_end_ms) / $(get at_last_texture_filled_ms) ms |
| image loading besides decoding, CPU: texture making / pixel conversion | $(get texture_create_ms) / $(get pixel_convert_ms) ms |
| frame intervals measured, game / floor | $count / $floor_count |
| frame interval median / p99 / max, game | $(pct 50 "$intervals") / $(pct 99 "$intervals") / $(pct 100 "$intervals") ms |
| frame interval median / p99 / max, floor | $(pct 50 "$floor_intervals") / $(pct 99 "$floor_intervals") / $(pct 100 "$floor_intervals") ms |
| frame intervals over 25 ms, game / floor | $(over25 "$intervals") / $(over25 "$floor_intervals") |
| load average at the end | $(cut -d' ' -f1-3 /proc/loadavg) |
REPORT
