#!/usr/bin/env bash
# CPU of two floor programs side by side under Xvfb, interleaved pair by pair: ours
# (valdrim_floor) and another built from the shared reference source, to show they do the same
# work. Usage: bench/run_floor_pairs.sh build-dir reference-binary [pairs] [seconds]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
reference=$2
pairs=${3:-3}
seconds=${4:-20}
display=":$((60 + RANDOM % 9))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
export DISPLAY=$display SDL_AUDIODRIVER=dummy SDL_FRAMEBUFFER_ACCELERATION=0
sleep 1
. "$(dirname "$0")/bench_lib.sh"
run() {
    "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep 3
    local cpu
    cpu=$(cpu_share "$pid" "$seconds")
    local hwm
    hwm=$(awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$pid/status")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    echo "$cpu $hwm"
}
printf '| pair | ours %% of a core | reference %% | ours VmHWM MiB | reference VmHWM MiB | load |\n|---|---|---|---|---|---|\n'
for p in $(seq "$pairs"); do
    read -r ours ours_hwm < <(run "$build/bench/valdrim_floor" $((seconds + 5)))
    read -r ref ref_hwm < <(run "$reference" --renderer software --warmup 0 --seconds $((seconds + 5)))
    printf '| %s | %s | %s | %s | %s | %s |\n' "$p" "$ours" "$ref" "$ours_hwm" "$ref_hwm" "$(cut -d' ' -f1 /proc/loadavg)"
done
