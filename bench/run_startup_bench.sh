#!/usr/bin/env bash
# Start-up of the real game under Xvfb, run after run: time to the first presented frame (the
# question's open time taken out), the question's time, peak memory, with the question answered
# as soon as its box shows and with no question at all. Several games given are interleaved run
# by run, so a change of machine load hits them alike.
# Usage: bench/run_startup_bench.sh build-dir runs [game-binary ...]   (default: the build's game)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
shift 2 || true
games=("$@")
[ ${#games[@]} -gt 0 ] || games=("$build/game/valdrim")
probe="$build/bench/valdrim_probe.so"
. "$(dirname "$0")/bench_lib.sh"
work=$(mktemp -d)
display=":$((80 + RANDOM % 9))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$work"' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy
sleep 1
cd "$build/game"

# One start: prints "first_present_ms question_ms hwm_mib cpu_ms faults" (CPU user + system up to
# the first frame, over all threads: on a busy machine the steadier figure).
one_run() {
    local game=$1 question=$2 out="$work/probe.txt" pid
    rm -f "$out"
    VALDRIM_PROBE_OUT="$out" VALDRIM_PROBE_NO_QUESTION=$((1 - question)) LD_PRELOAD="$probe" \
        "$game" >/dev/null 2>&1 &
    pid=$!
    [ "$question" = 1 ] && answer_question 400 0.005
    sleep 5   # the first frame comes well within this even on a busy machine
    local hwm
    hwm=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    xdotool keydown F12; sleep 0.2; xdotool keyup F12
    wait "$pid" || true
    awk -v hwm="$hwm" '$1 == "first_present_ms" {f = $2} $1 == "question_ms" {q = $2}
        $1 == "startup_user_ms" {u = $2} $1 == "startup_system_ms" {s = $2}
        $1 == "startup_minor_faults" {m = $2}
        END {printf "%.0f %.0f %s %.0f %d\n", f, q, hwm, u + s, m}' "$out"
}

printf '| run | game | question | first frame ms | question open ms | start-up CPU ms | minor faults | VmHWM MiB | load |\n'
printf '|---|---|---|---|---|---|---|---|---|\n'
for r in $(seq "$runs"); do
    for question in 1 0; do
        for g in "${games[@]}"; do
            read -r first q hwm cpu faults < <(one_run "$g" "$question")
            printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s |\n' "$r" \
                "$(basename "$(dirname "$g")")/$(basename "$g")" \
                "$([ "$question" = 1 ] && echo answered || echo none)" "$first" "$q" "$cpu" \
                "$faults" "$hwm" "$(cut -d' ' -f1 /proc/loadavg)"
        done
    done
done
