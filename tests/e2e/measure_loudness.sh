#!/usr/bin/env bash
# Measures what the real game sounds like under Xvfb, recorded by SDL's disk audio driver: the
# title, a battle of strikes, kills and round clears (normal stage 1, every letter typed, Next on
# each clear), or a battle of enemy attacks (normal stage 4, F alone, Retry after each defeat).
# Not a test; prints the EBU R 128 figures of the stretch played (valdrim_loudness).
#   GAME_DIR=build/game LOUDNESS=build/tools/loudness/valdrim_loudness \
#       tests/e2e/measure_loudness.sh title|strikes|attacks [seconds]
set -u
source "$(dirname "$0")/cases.sh"

scene=${1:?usage: measure_loudness.sh title|strikes|attacks [seconds]}
seconds=${2:-40}
LOUDNESS=${LOUDNESS:?LOUDNESS must name the built valdrim_loudness}
e2e_init "loudness-$scene"
raw="$E2E_TMP/audio.raw"

# Seconds recorded so far (44.1 kHz, 16-bit stereo).
recorded_s() { awk -v b="$(stat -c %s "$raw")" 'BEGIN { printf "%.2f", b / 176400 }'; }

e2e_start_xvfb
e2e_start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw"
e2e_answer_box Escape
e2e_wait_game_window
e2e_wait_drawn
case $scene in
    title) ;;
    strikes) e2e_press space ;;
    attacks) e2e_press j j j space ;;
    *) e2e_fail "no scene $scene" ;;
esac
from=$(recorded_s)
end=$(($(date +%s) + seconds))
in_command=0 commands=0 f_at=0
while [ "$(date +%s)" -lt "$end" ]; do
    if [ "$scene" = title ]; then sleep 0.5; continue; fi
    classify_screen "$(poll_shot battle)"
    case $SCREEN in
        round-clear) e2e_press j ;;
        defeat) e2e_press f ;;
        command) command_f ;;
        field)
            in_command=0
            if [ "$scene" = strikes ]; then e2e_press "${STAGE1_LETTERS[@]}"; else sleep 0.1; fi
            ;;
    esac
done
to=$(recorded_s)
e2e_press F12
e2e_wait_exit 5
echo "$scene: $("$LOUDNESS" "$raw" --from "$from" --to "$to")"
