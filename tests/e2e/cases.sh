#!/usr/bin/env bash
# End-to-end cases of the real game under Xvfb, one per ctest: `cases.sh NAME`.
# GAME_DIR names the built game directory; screenshots go to E2E_OUT. One case by hand:
#   GAME_DIR=build/game E2E_OUT=/tmp/shots bash tests/e2e/cases.sh window_no
# or from the build folder: ctest -R e2e_window_no --output-on-failure
set -u
source "$(dirname "$0")/lib.sh"

# No gives a 640x480 window with the game's icon, showing the title and the frame-rate text;
# F12 quits with status 0.
case_window_no() {
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 640x480 ] || e2e_fail "window is $size, expected 640x480"
    [ -f "$GAME_DIR/Material/Graph/icon/icon101.png" ] || e2e_fail "no generated icon101.png"
    xprop -id "$E2E_WINDOW" _NET_WM_ICON | grep -q "_NET_WM_ICON(CARDINAL)" ||
        e2e_fail "the window has no icon"
    sleep 1.2   # the rate is measured over the first 60 frames
    local shot
    shot=$(e2e_screenshot window "$E2E_WINDOW")
    e2e_expect_not_black "$shot"
    e2e_expect_fps_text "$shot"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Yes gives full screen: under a window manager the game window covers the whole 16:9 screen,
# and the 4:3 picture is scaled to its full height between black bars.
case_fullscreen_yes() {
    e2e_start_xvfb 1280x720x24
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Return
    e2e_wait_game_window
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 1280x720 ] || e2e_fail "window is $size, expected the whole 1280x720 screen"
    # 640x480 scaled by 1.5 is 960x720, centred: bars of 160 pixels on either side.
    e2e_wait_drawn 15 100x24+160+0 root
    local shot level side
    shot=$(e2e_screenshot screen)
    e2e_expect_fps_text "$shot" 100x24+160+0
    e2e_expect_not_black "$shot" 960x720+160+0
    for side in 160x720+0+0 160x720+1120+0; do
        level=$(e2e_max_level "$shot" "$side")
        [ "$level" = 0 ] || e2e_fail "the bar $side is not black (max level $level)"
    done
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

case_esc_on_title() {
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    e2e_press Escape
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Closing the window through the window manager ends the game normally.
case_close_window() {
    e2e_start_xvfb
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    wmctrl -c VALDRIM || e2e_fail "wmctrl could not ask the window to close"
    e2e_wait_exit 5
    e2e_expect_status 0
}

# The music plays from the start: the disk audio driver records what the game sounds.
case_music_plays() {
    [ -d "$GAME_DIR/Material/BGM" ] || e2e_fail "no generated Material/BGM in $GAME_DIR"
    local raw="$E2E_TMP/audio.raw"
    e2e_start_xvfb
    e2e_start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw"
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 1.5
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    [ -s "$raw" ] || e2e_fail "the disk audio driver wrote nothing"
    local total nonzero
    total=$(stat -c %s "$raw")
    nonzero=$(tr -d '\000' <"$raw" | wc -c)
    e2e_log "audio: $nonzero of $total bytes are not zero"
    # Music for most of the run: at least a quarter of the bytes carry sound.
    [ "$nonzero" -gt $((total / 4)) ] || e2e_fail "the recorded audio is (nearly) silent"
}

# Without any display the game says so on stderr and ends with status 1.
case_no_display() {
    (cd "$GAME_DIR" && exec setsid env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \
        ./valdrim >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
    E2E_GAME_PID=$!
    e2e_wait_exit 10
    e2e_expect_status 1
    e2e_expect_stderr "no display"
}

# With no audio device the game runs silent and quits normally.
case_no_audio() {
    e2e_start_xvfb
    e2e_start_game SDL_AUDIODRIVER=bogus
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.5
    local shot
    shot=$(e2e_screenshot window "$E2E_WINDOW")
    e2e_expect_not_black "$shot"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# With the whole picture and sound tree gone the game still starts, shows the frame rate and
# quits with Esc.
case_no_material() {
    e2e_copy_game
    rm -rf "$E2E_GAME_RUN_DIR/Material"
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 1.2
    local shot
    shot=$(e2e_screenshot window "$E2E_WINDOW")
    e2e_expect_fps_text "$shot"
    e2e_press Escape
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A cut-off enemy.dat stops the game before the title: a message naming the file, status 1.
case_broken_enemy_data() {
    e2e_copy_game
    local dat="$E2E_GAME_RUN_DIR/data/enemy/enemy.dat"
    [ -f "$dat" ] || e2e_fail "no data/enemy/enemy.dat in $GAME_DIR"
    truncate -s $(($(stat -c %s "$dat") / 2)) "$dat"
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    # The same message waits in a box for the player; dismiss it.
    local box
    box=$(e2e_wait_window '"VALDRIM": \(\)' 10) || e2e_fail "no error message box appeared"
    e2e_screenshot message root >/dev/null
    xdotool key --window "$box" Return
    e2e_wait_exit 5
    e2e_expect_status 1
    e2e_expect_stderr "enemy.dat"
}

# From the title: M switches to practice, J picks the next stage, Space starts the first round.
# The battle screen differs from the title, and Esc goes back to the title without quitting.
case_title_to_battle() {
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.5
    local title battle back
    title=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_press m j
    e2e_screenshot title-practice "$E2E_WINDOW" >/dev/null
    e2e_press space
    sleep 1
    battle=$(e2e_screenshot battle "$E2E_WINDOW")
    local diff
    diff=$("$CONVERT" "$title" "$battle" -compose difference -composite -colorspace Gray \
        -format '%[fx:mean]' info:)
    awk -v d="$diff" 'BEGIN { exit !(d > 0.05) }' ||
        e2e_fail "the screen after Space looks like the title (mean difference $diff)"
    e2e_press Escape
    sleep 0.5
    e2e_game_running || e2e_fail "Esc in battle ended the game instead of returning to the title"
    back=$(e2e_screenshot back-to-title "$E2E_WINDOW")
    e2e_expect_not_black "$back"
    e2e_press Escape
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Mean difference of the region WxH+X+Y between two screenshots, from 0 to 1.
region_difference() {
    "$CONVERT" "$1" "$2" -crop "$3" +repage -compose difference -composite -colorspace Gray \
        -format '%[fx:mean]' info: 2>/dev/null | tail -n1
}

# Letters follow the keyboard layout: on AZERTY the key that types M (where QWERTY has ';')
# switches the mode, and the key where QWERTY has M (it types ',') does not.
case_azerty_letters() {
    e2e_start_xvfb
    setxkbmap fr || e2e_fail "setxkbmap fr failed"
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    local mode_label=220x40+210+225 before after_comma after_m d
    before=$(e2e_screenshot before "$E2E_WINDOW")
    e2e_press comma
    sleep 0.2
    after_comma=$(e2e_screenshot after-comma "$E2E_WINDOW")
    d=$(region_difference "$before" "$after_comma" "$mode_label")
    awk -v d="$d" 'BEGIN { exit !(d < 0.01) }' ||
        e2e_fail "the key typing ',' changed the mode label (difference $d)"
    e2e_press m
    sleep 0.2
    after_m=$(e2e_screenshot after-m "$E2E_WINDOW")
    d=$(region_difference "$before" "$after_m" "$mode_label")
    awk -v d="$d" 'BEGIN { exit !(d > 0.03) }' ||
        e2e_fail "the key typing 'm' did not change the mode label (difference $d)"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A window resized by the player keeps the whole picture, scaled to fit, with black bars.
case_window_resized() {
    e2e_start_xvfb 1280x720x24
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    wmctrl -r VALDRIM -e 0,0,0,1000,500 || e2e_fail "wmctrl could not resize the window"
    sleep 0.8
    local size shot level side
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 1000x500 ] || e2e_fail "window is $size after resizing, expected 1000x500"
    shot=$(e2e_screenshot resized "$E2E_WINDOW")
    # 640x480 scaled by 500/480 is 666x500, centred: bars of 167 pixels on either side.
    e2e_expect_fps_text "$shot" 100x16+168+0
    e2e_expect_not_black "$shot" 660x500+170+0
    for side in 160x500+0+0 160x500+840+0; do
        level=$(e2e_max_level "$shot" "$side")
        [ "$level" = 0 ] || e2e_fail "the bar $side is not black (max level $level)"
    done
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# CPU ticks the game has used so far.
game_ticks() { awk '{print $14 + $15}' "/proc/$E2E_GAME_PID/stat"; }

# Minimised, the game waits without using the CPU; restored, it runs on; closed while
# minimised, it ends normally.
case_pause_when_minimised() {
    e2e_start_xvfb
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    xdotool windowminimize "$E2E_WINDOW" || e2e_fail "xdotool could not minimise the window"
    sleep 0.5
    local t0 t1
    t0=$(game_ticks)
    sleep 2
    t1=$(game_ticks)
    e2e_log "CPU ticks while minimised: $((t1 - t0)) in 2 s"
    [ $((t1 - t0)) -le 4 ] || e2e_fail "the minimised game used $((t1 - t0)) ticks in 2 s"
    wmctrl -i -a "$E2E_WINDOW" || e2e_fail "wmctrl could not restore the window"
    sleep 0.5
    t0=$(game_ticks)
    sleep 1
    t1=$(game_ticks)
    [ $((t1 - t0)) -ge 1 ] || e2e_fail "the restored game does not run"
    e2e_screenshot restored "$E2E_WINDOW" >/dev/null
    xdotool windowminimize "$E2E_WINDOW"
    sleep 0.5
    wmctrl -i -c "$E2E_WINDOW" || e2e_fail "wmctrl could not close the minimised window"
    e2e_wait_exit 5
    e2e_expect_status 0
}

name=${1:?usage: cases.sh NAME}
declare -F "case_$name" >/dev/null || { echo "no case $name" >&2; exit 2; }
e2e_init "$name"
"case_$name"
e2e_log "passed"
