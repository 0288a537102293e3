#!/usr/bin/env bash
# The real game beside the reference floor program, in both ways players see it: a 640x480
# window and desktop full screen, on one 1920x1080 Xvfb screen with a window manager (openbox).
# Pair by pair, in each mode: the game (first frame, CPU on the title, CPU with a key masher in a
# battle, peak memory) and then the floor (first frame, CPU, peak memory), so both see the same
# machine load. The first frame is the time from exec to the first non-black pixels at the
# screen's centre (bench/first_pixels.c), the same for both. Prints a Markdown table per mode,
# each pair's figures and ratios, then the medians.
# Usage: FLOOR=path/to/sdl_floor bench/run_game_bench.sh [build-dir] [pairs]
#        (FLOOR_SRC=path/to/sdl_floor.cpp builds the floor first, as its README says)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
pairs=${2:-3}
game_dir=$(cd "${GAME_DIR:-$build/game}" && pwd)
first_pixels="$build/bench/valdrim_first_pixels"
work=$(mktemp -d)
game_pid=""
. "$(dirname "$0")/bench_lib.sh"
trap 'kill -9 -- -${game_pid:-0} 2>/dev/null || true; stop_screen; rm -rf "$work"' EXIT

floor=${FLOOR:-}
if [ -z "$floor" ] && [ -n "${FLOOR_SRC:-}" ]; then
    floor="$work/sdl_floor"
    g++ -O2 -Wall -o "$floor" "$FLOOR_SRC" $(sdl2-config --cflags --libs) -lSDL2_image
fi
[ -x "$floor" ] || { echo "usage: FLOOR=sdl_floor or FLOOR_SRC=sdl_floor.cpp $0 [build-dir] [pairs]" >&2; exit 2; }

start_screen 1920x1080x24
export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
sleep 1

# One run of the game in mode $1 (-w or -f): "first_ms title_cpu battle_cpu peak_mib".
game_run() {
    # A fresh player each run: no settings, no records.
    export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
    rm -rf "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    local first title battle peak
    read -r _ game_pid _ first < <(cd "$game_dir" && "$first_pixels" 20 -- ./valdrim "$1")
    sleep 3
    title=$(cpu_share "$game_pid" 20)
    start_battle_with_masher 26
    sleep 2
    battle=$(cpu_share "$game_pid" 20)
    wait "$masher" || true
    peak=$(peak_mib "$game_pid")
    xdotool keydown F12; sleep 0.3; xdotool keyup F12
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 -- "-$game_pid" 2>/dev/null || true
    game_pid=""
    echo "$first $title $battle $peak"
}

# One run of the floor in mode $1 ("" or --fullscreen): "first_ms cpu peak_mib".
floor_run() {
    local first cpu peak pid
    # shellcheck disable=SC2086
    read -r _ pid _ first < <("$first_pixels" 20 -- "$floor" --renderer software --warmup 2 --seconds 26 $1)
    sleep 3
    cpu=$(cpu_share "$pid" 20)
    peak=$(peak_mib "$pid")
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    echo "$first $cpu $peak"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0 && a >= 0) printf "%.2f", a / b; else print "-"}'; }

for mode in window full; do
    game_flag=-w floor_flag=""
    [ "$mode" = full ] && game_flag=-f floor_flag=--fullscreen
    echo
    echo "### $mode ($( [ "$mode" = full ] && echo "desktop full screen, 1920x1080" || echo "640x480 window"))"
    echo
    echo "| pair | load | game title % | game battle % | floor % | title / floor | battle / floor | game peak MiB | floor peak MiB | game first frame ms | floor first frame ms | first frame / floor |"
    echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
    : >"$work/$mode"
    for p in $(seq "$pairs"); do
        load=$(load_now)
        read -r g_first g_title g_battle g_peak < <(game_run "$game_flag")
        read -r f_first f_cpu f_peak < <(floor_run "$floor_flag")
        r_title=$(ratio "$g_title" "$f_cpu")
        r_battle=$(ratio "$g_battle" "$f_cpu")
        r_first=$(ratio "$g_first" "$f_first")
        echo "$r_title $r_battle $g_peak $r_first" >>"$work/$mode"
        echo "| $p | $load - $(load_now) | $g_title | $g_battle | $f_cpu | $r_title | $r_battle | $g_peak | $f_peak | $g_first | $f_first | $r_first |"
    done
    med() { awk -v c="$1" '{print $c}' "$work/$mode" | grep -v '^-$' | median; }
    echo "| median | | | | | $(med 1) | $(med 2) | $(med 3) | | | | $(med 4) |"
done
