#!/usr/bin/env bash
# What smooth scaling costs: the real game full screen on a virtual 1920x1080 display (SDL's
# software renderer, as on any machine without a GPU), its CPU share on the title over 15 s with
# scaling=sharp (nearest neighbour, as before) and scaling=smooth (linear), alternated, twice each.
#   bench/scaling_cost.sh build [runs]         (SHOTS=dir keeps a screenshot of each)
set -eu
build=$(cd "${1:?usage: scaling_cost.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-2}
game=$build/game
work=$(mktemp -d)
xvfb_pid=""; wm_pid=""; game_pid=""
cleanup() {
    for p in $game_pid $wm_pid $xvfb_pid; do
        kill -9 -- "-$p" 2>/dev/null || kill -9 "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
setsid Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config"
sleep 0.5
setsid openbox --sm-disable >/dev/null 2>&1 &
wm_pid=$!
sleep 1
. "$(dirname "$0")/bench_lib.sh"
echo "| run | scaling | CPU share on the title, 1920x1080 full screen |"
echo "|---|---|---|"
for run in $(seq "$runs"); do
    for scaling in sharp smooth; do
        mkdir -p "$XDG_CONFIG_HOME/valdrim"
        printf 'volume=10\nmute=0\nfullscreen=1\nscaling=%s\n' "$scaling" >"$XDG_CONFIG_HOME/valdrim/settings.ini"
        # -f: full screen without the start-up question; the scaling still comes from the file.
        (cd "$game" && exec setsid ./valdrim -f >"$work/game.log" 2>&1) &
        game_pid=$!
        sleep 4
        share=$(cpu_share "$game_pid" 15)
        # SHOTS=dir keeps a screenshot of each setting, to see the difference.
        if [ -n "${SHOTS:-}" ]; then mkdir -p "$SHOTS" && import -window root "$SHOTS/$scaling.png"; fi
        echo "| $run | $scaling | $share % |"
        xdotool keydown F12; sleep 0.3; xdotool keyup F12
        wait "$game_pid" || true
        game_pid=""
    done
done
