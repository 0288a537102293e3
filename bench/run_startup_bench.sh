#!/usr/bin/env bash
# Start-up of the real game, run after run, in a window (-w) and full screen (-f) on a 1920x1080
# Xvfb screen under openbox: the time from exec to the first non-black pixels at the screen's
# centre (bench/first_pixels.c), the CPU used up to the first frame (all threads; on a busy
# machine the steadier figure) and its page faults, and the peak memory 5 s in. Several games
# given are interleaved run by run, so a change of machine load hits them alike; FLOOR=path adds
# the reference floor program, timed the same way.
# Usage: bench/run_startup_bench.sh build-dir runs [game-binary ...]   (default: the build's game)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
shift 2 || true
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
[ ${#games[@]} -gt 0 ] || games=("$build/game/valdrim")
[ -z "${FLOOR:-}" ] || games+=("$(realpath "$FLOOR")")
probe="$build/bench/valdrim_probe.so"
first_pixels="$build/bench/valdrim_first_pixels"
. "$(dirname "$0")/bench_lib.sh"
work=$(mktemp -d)
trap 'stop_screen; rm -rf "$work"' EXIT
start_screen 1920x1080x24
export SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0 XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data"
sleep 1
cd "$build/game"

# One start of program $1 in mode $2 (window or full): "first_ms cpu_ms faults hwm_mib".
one_run() {
    local out="$work/probe.txt" args pid first hwm
    if [ -n "${FLOOR:-}" ] && [ "$1" = "$(realpath "$FLOOR")" ]; then
        args=(--renderer software --seconds 6)
        [ "$2" = full ] && args+=(--fullscreen)
    else
        args=(-w)
        [ "$2" = full ] && args=(-f)
    fi
    rm -rf "$out" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
    read -r _ pid _ first < <("$first_pixels" 20 -- env VALDRIM_PROBE_OUT="$out" LD_PRELOAD="$probe" "$1" "${args[@]}")
    sleep 5
    hwm=$(peak_mib "$pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$pid" 2>/dev/null || true
    for _ in $(seq 50); do [ -s "$out" ] && break; sleep 0.1; done
    awk -v first="$first" -v hwm="$hwm" '$1 == "startup_user_ms" {u = $2} $1 == "startup_system_ms" {s = $2}
        $1 == "startup_minor_faults" {m = $2}
        END {printf "%s %.0f %d %s\n", first, u + s, m, hwm}' "$out"
}

printf '| run | mode | program | first frame ms | start-up CPU ms | minor faults | VmHWM MiB | load |\n'
printf '|---|---|---|---|---|---|---|---|\n'
for r in $(seq "$runs"); do
    for mode in window full; do
        for g in "${games[@]}"; do
            read -r first cpu faults hwm < <(one_run "$g" "$mode")
            printf '| %s | %s | %s | %s | %s | %s | %s | %s |\n' "$r" "$mode" \
                "$(basename "$(dirname "$g")")/$(basename "$g")" "$first" "$cpu" "$faults" "$hwm" "$(load_now)"
        done
    done
done
