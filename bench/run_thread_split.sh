#!/usr/bin/env bash
# CPU of the real game under Xvfb split by thread (main, audio, readers), on the title and with a
# key masher in a normal battle, then the floor program's, from /proc/PID/task/*/stat, each line
# with the load average. Usage: bench/run_thread_split.sh [build-dir] [seconds]
# (GAME_DIR=dir runs the game of another build, e.g. one kept from before a change, beside this
# build's floor program; run it alternately with two builds for interleaved pairs)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
secs=${2:-15}
game_dir=$(cd "${GAME_DIR:-$build/game}" && pwd)
work=$(mktemp -d)
display=":$((70 + RANDOM % 9))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
game_pid=0
trap 'kill -9 -- -$game_pid 2>/dev/null || true; kill $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
. "$(dirname "$0")/bench_lib.sh"
sleep 1
# One line per thread name: name and user + system ticks, summed over threads of that name.
snapshot() {
    for t in /proc/"$1"/task/*; do
        echo "$(tr ' ' _ <"$t/comm") $(awk '{print $14 + $15}' "$t/stat")"
    done | awk '{s[$1] += $2} END {for (k in s) print k, s[k]}' | sort
}
# Prints "label thread % of a core" for each thread, then the total and the load.
split() {
    local a b
    a=$(snapshot "$1"); sleep "$2"; b=$(snapshot "$1")
    join <(echo "$a") <(echo "$b") |
        awk -v s="$2" -v l="$3" -v hz="$(getconf CLK_TCK)" -v load="$(cut -d' ' -f1 /proc/loadavg)" '
            {d = ($3 - $2) / hz / s * 100; total += d; printf "%s %s %.2f\n", l, $1, d}
            END {printf "%s TOTAL %.2f (load %s)\n", l, total, load}'
}
cd "$game_dir"
setsid ./valdrim >"$work/game.log" 2>&1 &
game_pid=$!
answer_question 100 0.1
sleep 2
split "$game_pid" "$secs" title
start_battle_with_masher $((secs + 4))
sleep 2
split "$game_pid" "$secs" battle
wait "$masher" || true
xdotool keydown F12; sleep 0.3; xdotool keyup F12
wait "$game_pid" || true
"$build/bench/valdrim_floor" $((secs + 4)) &
floor_pid=$!
sleep 3
split "$floor_pid" "$secs" floor
wait "$floor_pid" || true
