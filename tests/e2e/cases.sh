#!/usr/bin/env bash
# End-to-end cases of the real game under Xvfb: every case_NAME function here is one ctest
# (`cases.sh NAME`; tests/e2e/CMakeLists.txt reads the list from this file). GAME_DIR names the
# built game directory, VALDRIM_BUILD_DIR the build folder (for the install and package cases);
# screenshots go to E2E_OUT, temporary files to E2E_WORK/NAME. One case from the build folder:
#   ctest -R e2e_window_no --output-on-failure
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

# A sound effect past 512 KB is an effect like any other: playing it (M on the title plays the
# menu sound, here six seconds of silence, over 1 MB) leaves the music playing. Recorded on the
# disk audio driver: the last half second before F12 still carries the music.
case_big_effect_keeps_music() {
    e2e_copy_game
    local material="$E2E_GAME_RUN_DIR/Material"
    # The build may link a shared Material folder: break a copy of it, never the original.
    if [ -L "$material" ]; then
        local target
        target=$(readlink -f "$material")
        rm "$material"
        cp -r "$target" "$material"
    fi
    local effect="$material/SE/kel/fx3_lightning000.wav"
    [ -f "$effect" ] || e2e_fail "no generated $effect"
    python3 - "$effect" <<'PY'
import struct, sys
rate, seconds = 44100, 6
data = bytes(rate * seconds * 2 * 2)
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVEfmt ")
    f.write(struct.pack("<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16))
    f.write(b"data" + struct.pack("<I", len(data)) + data)
PY
    local raw="$E2E_TMP/audio.raw"
    e2e_start_xvfb
    e2e_start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw"
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.5
    e2e_press m
    sleep 2
    local before
    before=$(stat -c %s "$raw")
    sleep 0.5
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    # Half a second of recording, taken well after the silent effect began.
    local tail_bytes=$((44100 * 4 / 2)) nonzero
    nonzero=$(head -c "$((before + tail_bytes))" "$raw" | tail -c "$tail_bytes" | tr -d '\000' | wc -c)
    e2e_log "audio after the big effect: $nonzero of $tail_bytes bytes are not zero"
    [ "$nonzero" -gt $((tail_bytes / 4)) ] || e2e_fail "the music stopped when the big effect played"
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

# With every picture and sound gone the game still starts, shows the frame rate and quits with
# Esc. (The emptied Material/ folder stays: it marks the folder as the game's.)
case_no_material() {
    e2e_copy_game
    rm -rf "${E2E_GAME_RUN_DIR:?}/Material"
    mkdir "$E2E_GAME_RUN_DIR/Material"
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

# An enemy id with a terminal escape sequence and a long text after it: standard error shows the
# bytes escaped, never raw, and the message box wraps the longest kind of message to fit within
# 640 pixels.
case_error_box_fits() {
    e2e_copy_game
    local dat="$E2E_GAME_RUN_DIR/data/enemy/enemy_group.dat"
    [ -f "$dat" ] || e2e_fail "no data/enemy/enemy_group.dat in $GAME_DIR"
    # The enemy id of the first member of the second lineup.
    local line
    line=$(grep -n '^enemy    :' "$dat" | sed -n 3p | cut -d: -f1)
    printf -v bad 'enemy    :47\033[2J%s' "$(printf 'x%.0s' $(seq 1 60))"
    sed -i "${line}s/.*/$bad/" "$dat"
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    local box size
    box=$(e2e_wait_window '"VALDRIM": \(\)' 10) || e2e_fail "no error message box appeared"
    sleep 0.3
    size=$(e2e_window_size "$box")
    e2e_log "error box $size"
    e2e_screenshot message root >/dev/null
    [ "${size%x*}" -le 640 ] || e2e_fail "the error box is $size, wider than 640 pixels"
    xdotool key --window "$box" Return
    e2e_wait_exit 5
    e2e_expect_status 1
    e2e_expect_stderr "enemy_group.dat:$line: expected the enemy id of member 0 of group 1"
    e2e_expect_stderr '47\\x1B\[2Jxxx'
    if grep -q $'\033' "$E2E_TMP/game.err"; then e2e_fail "a raw escape byte reached standard error"; fi
}

# Sends a signal to the game and waits for it to end; fails when it takes more than 2 s (it
# should take well under one) or leaves a process of its group (a message box) behind.
signal_and_expect_end() {
    local sig=$1 status=$2 pgid=$E2E_GAME_PID start end
    start=$(date +%s%N)
    kill "-$sig" "$E2E_GAME_PID"
    e2e_wait_exit 5
    end=$(date +%s%N)
    e2e_log "SIG$sig: ended after $(((end - start) / 1000000)) ms"
    [ $(((end - start) / 1000000)) -le 2000 ] || e2e_fail "the game took over 2 s to end on SIG$sig"
    e2e_expect_status "$status"
    sleep 0.2
    if pgrep -g "$pgid" >/dev/null; then e2e_fail "a process of the game is left: $(pgrep -a -g "$pgid")"; fi
    if [ -n "$(e2e_window_id '"Screen settings"|"VALDRIM": \(')" ]; then
        e2e_fail "a window of the game is left on screen"
    fi
}

# SIGTERM or SIGINT end the game cleanly wherever it is: during the start-up question, while it
# loads, in play, and while the data-error box waits; the boxes (processes of their own) go with
# it.
case_signals() {
    e2e_start_xvfb
    e2e_log "during the start-up question"
    e2e_start_game
    e2e_wait_window '"Screen settings"' 10 >/dev/null || e2e_fail "no start-up question appeared"
    signal_and_expect_end TERM 143

    e2e_log "while the screen opens and the pictures load"
    e2e_start_game
    e2e_answer_box Escape
    sleep 0.3
    signal_and_expect_end TERM 143

    e2e_log "in play"
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    signal_and_expect_end TERM 143
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    signal_and_expect_end INT 130

    e2e_log "while the data-error box waits"
    e2e_copy_game
    local dat="$E2E_GAME_RUN_DIR/data/enemy/enemy.dat"
    truncate -s $(($(stat -c %s "$dat") / 2)) "$dat"
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_window '"VALDRIM": \(\)' 10 >/dev/null || e2e_fail "no error message box appeared"
    signal_and_expect_end TERM 1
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

# ---- Installing and starting from anywhere.

# Installs the build into a prefix of the test's own with `cmake --install`, a player's ~/.local
# in a home whose name has a blank; prints the prefix.
install_prefix() {
    local prefix="$E2E_TMP/home of a player/.local"
    cmake --install "${VALDRIM_BUILD_DIR:?}" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
        { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install failed"; }
    echo "$prefix"
}

# The game alone in a folder with no game files beside it or above it; prints its path.
lone_program() {
    mkdir -p "$E2E_TMP/lone/bin"
    cp "$GAME_DIR/valdrim" "$E2E_TMP/lone/bin/valdrim"
    echo "$E2E_TMP/lone/bin/valdrim"
}

# Starts the game from some folder, says No to the question and waits for its title.
reach_title_from() {
    e2e_start_in "$@"
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.5
}

# An install into a prefix holds the program, the data and pictures, the desktop entry, every
# icon, the metainfo and the manual page; the installed game, started from an unrelated folder,
# finds its files and reaches the title.
case_installed_from_anywhere() {
    local prefix file size
    prefix=$(install_prefix)
    for file in games/valdrim share/games/valdrim/data/enemy/enemy.dat \
        share/games/valdrim/data/credit/credit.dat share/games/valdrim/Material/Graph/icon/icon101.png \
        share/applications/valdrim.desktop share/metainfo/io.github.valdrim.Valdrim.metainfo.xml \
        share/man/man6/valdrim.6.gz share/doc/valdrim/copyright share/icons/hicolor/scalable/apps/valdrim.svg; do
        [ -s "$prefix/$file" ] || e2e_fail "the install has no $file"
    done
    for size in 16 32 48 64 128 256; do
        file="$prefix/share/icons/hicolor/${size}x${size}/apps/valdrim.png"
        [ "$(identify -format %wx%h "$file" 2>/dev/null)" = "${size}x${size}" ] ||
            e2e_fail "no ${size}x${size} icon at $file"
    done
    [ ! -e "$prefix/share/games/valdrim/data/linux" ] || e2e_fail "data/linux was installed as game data"
    # The menu entry runs the installed program by its path, quoted as the entry's rules ask: the
    # prefix's games/ folder is on no PATH.
    local exec_line
    exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/applications/valdrim.desktop")
    [ "$exec_line" = "\"$prefix/games/valdrim\"" ] || e2e_fail "the menu entry runs '$exec_line'"
    eval "set -- $exec_line"
    mkdir "$E2E_TMP/elsewhere"
    e2e_start_xvfb
    reach_title_from "$E2E_TMP/elsewhere" env PATH=/usr/local/bin:/usr/bin:/bin "$@"
    e2e_expect_not_black "$(e2e_screenshot title "$E2E_WINDOW")"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# The README's order: ./play.sh configures a build folder without tests and builds only the
# `game` target; `cmake --install` and `cpack -G DEB` then work from that folder. The folder
# (play-order/ in the build folder) is kept for the next run, as a build folder is; it takes its
# pictures and sounds from the normal build instead of generating them again.
case_play_then_install() {
    local build="${VALDRIM_BUILD_DIR:?}/play-order" prefix="$E2E_TMP/prefix" launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "${VALDRIM_SOURCE_DIR:?}" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_TESTING=OFF -DVALDRIM_ASSETS=OFF -DVALDRIM_MATERIAL_FROM="$GAME_DIR/Material" \
        "${launcher[@]}" >"$E2E_TMP/build.log" 2>&1 &&
        nice cmake --build "$build" --target game >>"$E2E_TMP/build.log" 2>&1 ||
        { tail -n 30 "$E2E_TMP/build.log" >&2; e2e_fail "building the game target failed"; }
    cmake --install "$build" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
        { cat "$E2E_TMP/install.log" >&2; e2e_fail "cmake --install after the game target failed"; }
    [ -s "$prefix/share/man/man6/valdrim.6.gz" ] || e2e_fail "the install has no manual page"
    (cd "$E2E_TMP" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$E2E_TMP/cpack" \
        >"$E2E_TMP/cpack.log" 2>&1) || { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
    ls "$E2E_TMP"/cpack/valdrim_*.deb >/dev/null 2>&1 || e2e_fail "cpack wrote no package"
}

# --data-dir names the game's files for a program that has none beside it.
case_data_dir_option() {
    local program
    program=$(lone_program)
    mkdir "$E2E_TMP/elsewhere"
    e2e_start_xvfb
    reach_title_from "$E2E_TMP/elsewhere" "$program" --data-dir "$GAME_DIR"
    e2e_expect_not_black "$(e2e_screenshot title "$E2E_WINDOW")"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# With the game's files nowhere the game says where it looked, on standard error and in a message
# box, names the option, and ends with status 1 without asking the start-up question. A folder
# named with --data-dir that lacks them is named alone, also when the game's own folder holds
# them: the game does not start from another folder.
case_no_game_files() {
    local program place box
    program=$(lone_program)
    mkdir -p "$E2E_TMP/elsewhere" "$E2E_TMP/empty/data"
    e2e_start_xvfb
    e2e_start_in "$E2E_TMP/elsewhere" env VALDRIM_DATA_DIR="$E2E_TMP/nowhere" "$program"
    box=$(e2e_wait_window '"VALDRIM": \(\)' 10) || e2e_fail "no message box appeared"
    e2e_screenshot message root >/dev/null
    [ -z "$(e2e_window_id '"Screen settings"')" ] || e2e_fail "the start-up question was asked"
    xdotool key --window "$box" Return
    e2e_wait_exit 5
    e2e_expect_status 1
    for place in "$E2E_TMP/nowhere (\$VALDRIM_DATA_DIR)" \
        "$E2E_TMP/elsewhere (the current folder)" "$E2E_TMP/lone/bin (the program's own folder)" \
        "$E2E_TMP/lone/share/games/valdrim (the installed data folder)" "--data-dir DIR"; do
        grep -qF -- "$place" "$E2E_TMP/game.err" || e2e_fail "standard error does not list '$place'"
    done
    for place in "$E2E_TMP/empty" /nonexistent; do
        e2e_start_in "$GAME_DIR" ./valdrim --data-dir "$place"
        box=$(e2e_wait_window '"VALDRIM": \(\)' 10) || e2e_fail "no message box for --data-dir $place"
        xdotool key --window "$box" Return
        e2e_wait_exit 5
        e2e_expect_status 1
        grep -qF -- "--data-dir, $place, " "$E2E_TMP/game.err" ||
            e2e_fail "standard error does not name $place: $(cat "$E2E_TMP/game.err")"
    done
}

# Runs the game with arguments and waits for it to end by itself; `expect_run STATUS ARGS...`.
expect_run() {
    local status=$1
    shift
    e2e_start_in "$E2E_TMP" "$GAME_DIR/valdrim" "$@"
    e2e_wait_exit 5
    e2e_expect_status "$status"
    [ -z "$(e2e_window_id '"Screen settings"|"VALDRIM"')" ] || e2e_fail "valdrim $* opened a window"
}

# --help and --version answer on standard output with status 0; an unknown option or a stray
# argument prints the usage on standard error with status 2. None opens a window.
case_command_line() {
    e2e_start_xvfb
    expect_run 0 --help
    e2e_expect_stdout "Usage: valdrim"
    e2e_expect_stdout "--data-dir DIR"
    expect_run 0 -V
    grep -qx "valdrim ${VALDRIM_VERSION:?}" "$E2E_TMP/game.out" ||
        e2e_fail "--version printed '$(cat "$E2E_TMP/game.out")', expected valdrim $VALDRIM_VERSION"
    local args
    for args in --bogus -x stray "-w extra" --data-dir --data-dir=; do
        # shellcheck disable=SC2086  # each entry is a list of words
        expect_run 2 $args
        e2e_expect_stderr "Usage: valdrim"
        [ ! -s "$E2E_TMP/game.out" ] || e2e_fail "valdrim $args wrote to standard output"
    done
}

# -w gives the window at once, with no start-up question. Such a run changes nothing the game
# keeps (-w holds for one run), so it leaves no folder and no file in the player's home.
case_window_option() {
    e2e_start_xvfb
    e2e_start_in "$GAME_DIR" ./valdrim -w
    e2e_wait_game_window
    [ -z "$(e2e_window_id '"Screen settings"')" ] || e2e_fail "-w still asked the start-up question"
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 640x480 ] || e2e_fail "window is $size, expected 640x480"
    e2e_wait_drawn
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    local left
    left=$(find "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" 2>/dev/null)
    [ -z "$left" ] || e2e_fail "a run that changed nothing left: $left"
}

# -f gives full screen at once, with no start-up question.
case_fullscreen_option() {
    e2e_start_xvfb 1280x720x24
    e2e_start_wm
    e2e_start_in "$GAME_DIR" ./valdrim --fullscreen
    e2e_wait_game_window
    [ -z "$(e2e_window_id '"Screen settings"')" ] || e2e_fail "-f still asked the start-up question"
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 1280x720 ] || e2e_fail "window is $size, expected the whole 1280x720 screen"
    e2e_wait_drawn 15 100x24+160+0 root
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# The installed desktop entry and metainfo pass their validators.
case_desktop_files() {
    local prefix
    prefix=$(install_prefix)
    # The manual page renders without a warning and says what Return answers at the start-up
    # question as the game does it: the choice made last time.
    local page
    page=$(MANWIDTH=300 man --warnings -l "$prefix/share/man/man6/valdrim.6.gz" 2>"$E2E_TMP/man.err" |
        col -b | tr -s ' \n' '  ')
    [ ! -s "$E2E_TMP/man.err" ] || e2e_fail "the manual page renders with warnings: $(cat "$E2E_TMP/man.err")"
    [[ "$page" == *"Return answers the choice you made last time (Yes the first time), Escape No."* ]] ||
        e2e_fail "the manual page does not say what Return answers: $(grep -o 'At start-up.\{0,120\}' <<<"$page")"
    desktop-file-validate "$prefix/share/applications/valdrim.desktop" >&2 ||
        e2e_fail "desktop-file-validate rejects the desktop entry"
    appstreamcli validate --no-net "$prefix/share/metainfo/io.github.valdrim.Valdrim.metainfo.xml" >&2 ||
        e2e_fail "appstreamcli rejects the metainfo"
    grep -q "version=\"${VALDRIM_VERSION:?}\"" "$prefix/share/metainfo/io.github.valdrim.Valdrim.metainfo.xml" ||
        e2e_fail "the metainfo's release is not $VALDRIM_VERSION"
}

# Installs the package, starts the game from its menu entry's command with a desktop user's PATH
# from the root folder, and removes the package again.
deb_install_and_start() {
    local deb=$1 exec_line
    dpkg -i "$deb" >"$E2E_TMP/dpkg.log" 2>&1 || { cat "$E2E_TMP/dpkg.log" >&2; e2e_fail "dpkg -i failed"; }
    E2E_DEB_INSTALLED=1
    exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/valdrim.desktop)
    [ "$exec_line" = /usr/games/valdrim ] || e2e_fail "the menu entry runs '$exec_line'"
    reach_title_from / env PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$exec_line"
    e2e_expect_not_black "$(e2e_screenshot installed-title "$E2E_WINDOW")"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    dpkg -r valdrim >>"$E2E_TMP/dpkg.log" 2>&1 || e2e_fail "dpkg -r valdrim failed"
    E2E_DEB_INSTALLED=""
}

remove_deb_on_exit() {
    if [ -n "${E2E_DEB_INSTALLED:-}" ]; then dpkg -r valdrim >/dev/null 2>&1; fi
    e2e_cleanup
}

# `cpack -G DEB` makes valdrim_VERSION_ARCH.deb: the game under /usr with its files, depending on
# runtime libraries only. Unpacked anywhere it runs from an unrelated folder; where the test runs
# as root and no valdrim package is installed, it is also installed, started from its menu
# entry's command and removed.
case_deb_package() {
    local arch deb depends file
    arch=$(dpkg --print-architecture)
    (cd "$E2E_TMP" && cpack -G DEB --config "${VALDRIM_BUILD_DIR:?}/CPackConfig.cmake" \
        -B "$E2E_TMP/cpack" >"$E2E_TMP/cpack.log" 2>&1) ||
        { cat "$E2E_TMP/cpack.log" >&2; e2e_fail "cpack failed"; }
    deb="$E2E_TMP/cpack/valdrim_${VALDRIM_VERSION:?}_${arch}.deb"
    [ -f "$deb" ] || e2e_fail "no $(basename "$deb"); cpack wrote: $(ls "$E2E_TMP/cpack")"
    dpkg-deb -c "$deb" | awk '{print $6}' >"$E2E_TMP/contents"
    for file in ./usr/games/valdrim ./usr/share/games/valdrim/data/enemy/enemy_group.dat \
        ./usr/share/games/valdrim/Material/BGM/ ./usr/share/applications/valdrim.desktop \
        ./usr/share/icons/hicolor/48x48/apps/valdrim.png ./usr/share/man/man6/valdrim.6.gz \
        ./usr/share/metainfo/io.github.valdrim.Valdrim.metainfo.xml ./usr/share/doc/valdrim/copyright; do
        grep -qxF "$file" "$E2E_TMP/contents" || e2e_fail "the package has no $file"
    done
    grep -v '^./usr/' "$E2E_TMP/contents" | grep -qv '^./$' && e2e_fail "the package installs outside /usr"
    depends=$(dpkg-deb -f "$deb" Depends)
    e2e_log "Depends: $depends"
    for file in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libc6; do
        [[ "$depends" == *"$file"* ]] || e2e_fail "the package does not depend on $file"
    done
    if [[ "$depends" =~ -dev|cairo|vorbis|gtest|benchmark ]]; then
        e2e_fail "the package depends on a build or generator library: $depends"
    fi
    [ "$(dpkg-deb -f "$deb" Version)" = "$VALDRIM_VERSION" ] || e2e_fail "package version is not $VALDRIM_VERSION"
    # Debian's own checks of a package: not one error and not one warning (the notes that are
    # only information may stay). The description keeps its semicolon.
    # lintian keeps its scratch in TMPDIR: the case's own folder, emptied at its end.
    TMPDIR="$E2E_TMP" lintian --fail-on error,warning "$deb" >"$E2E_TMP/lintian.log" 2>&1 &&
        ! grep -E '^[EW]: ' "$E2E_TMP/lintian.log" >&2 ||
        { cat "$E2E_TMP/lintian.log" >&2; e2e_fail "lintian reports errors or warnings"; }
    dpkg-deb -f "$deb" Description | grep -q "alphabet; a practice mode" ||
        e2e_fail "the description lost its semicolon: $(dpkg-deb -f "$deb" Description)"
    dpkg-deb -x "$deb" "$E2E_TMP/root"
    mkdir "$E2E_TMP/elsewhere"
    e2e_start_xvfb
    reach_title_from "$E2E_TMP/elsewhere" "$E2E_TMP/root/usr/games/valdrim"
    e2e_expect_not_black "$(e2e_screenshot unpacked-title "$E2E_WINDOW")"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    if [ "$(id -u)" -ne 0 ] || dpkg -s valdrim >/dev/null 2>&1; then
        e2e_log "not installing the package (not root, or a valdrim package is installed already)"
        return 0
    fi
    trap remove_deb_on_exit EXIT
    deb_install_and_start "$deb"
}

# ---- Battle and credits: the screens are recognised by pictures the game draws at fixed places.

GRAPH=$GAME_DIR/Material/Graph
BANDS=$GRAPH/font/Fontaria/mes01_f01_d01_c01_10.png
F_ICON=$GRAPH/key/icon115.png
J_ICON=$GRAPH/key/icon119.png
STAGE1_LETTERS=(q w e a s d z x c)

# Starts the game in a window and waits for the title's first frame.
start_to_title() {
    e2e_start_xvfb
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
}

# Mean difference, 0 to 1, between the region R1 of a screenshot and the region R2 of a
# reference picture (opaque there).
reference_difference() {
    "$CONVERT" "$1" -crop "$2" +repage \( "$3" -crop "$4" +repage -alpha off \) \
        -compose difference -composite -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null |
        tail -n1
}

# A < B for two numbers; false when A is empty (a comparison that could not be made).
below() { [ -n "$1" ] && awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# The message band CELL (7 round clear, 8 defeat) is drawn at (20, 180). Its middle is nearly
# opaque, so only a little of the field shows through there. Seen: 0.016 for the defeat band,
# 0.035 for the round-clear band with the hero in front of it, 0.12 for stage 4's red field
# against the defeat band.
shows_band() {
    local d
    d=$(reference_difference "$1" 400x40+120+190 "$BANDS" "400x40+100+$(($2 * 60 + 10))")
    below "$d" 0.06
}

# The 24 by 24 key picture ICON is drawn at (X, Y); the middle of a key is opaque.
shows_key() {
    local d
    d=$(reference_difference "$1" "16x16+$(($3 + 4))+$(($4 + 4))" "$2" 16x16+4+4)
    below "$d" 0.05
}

# The command screen shows the F key under the normal-attack marker at (156, 260).
shows_command() { shows_key "$1" "$F_ICON" 156 260; }

# The end-of-round panel's gold rim runs down x 225 from y 23 (y 11 on a stage's last clear) on
# both the round-clear and the defeat screens.
PANEL_RIM=rgb\(214,170,84\)
shows_panel_rim() {
    local d
    d=$("$CONVERT" "$1" -crop 1x48+225+30 +repage \( -size 1x48 "xc:$PANEL_RIM" \) \
        -compose difference -composite -colorspace Gray -format '%[fx:mean]' info: 2>/dev/null)
    below "$d" 0.03
}

# The round-clear screen shows the J key of Next at (16, 32), also while a falling enemy's
# copies fly over its band; in its first third of a second the key is dimmed, and the panel's rim
# tells the screen.
shows_round_clear_prompt() { shows_key "$1" "$J_ICON" 16 32 || shows_panel_rim "$1"; }

# The checks above in one convert, for the battle loops on a busy machine: sets SCREEN to
# round-clear, defeat, command or field.
classify_screen() {
    local d=()
    mapfile -t d < <("$CONVERT" "$1" -write mpr:shot +delete \
        \( mpr:shot -crop 400x40+120+190 +repage \
            \( "$BANDS" -crop 400x40+100+430 +repage -alpha off \) -compose difference -composite \) \
        \( mpr:shot -crop 400x40+120+190 +repage \
            \( "$BANDS" -crop 400x40+100+490 +repage -alpha off \) -compose difference -composite \) \
        \( mpr:shot -crop 16x16+160+264 +repage \
            \( "$F_ICON" -crop 16x16+4+4 +repage -alpha off \) -compose difference -composite \) \
        \( mpr:shot -crop 16x16+20+36 +repage \
            \( "$J_ICON" -crop 16x16+4+4 +repage -alpha off \) -compose difference -composite \) \
        \( mpr:shot -crop 1x48+225+30 +repage \
            \( -size 1x48 "xc:$PANEL_RIM" \) -compose difference -composite \) \
        -colorspace Gray -format '%[fx:mean]\n' info: 2>/dev/null)
    [ "${#d[@]}" = 5 ] || e2e_fail "could not read screenshot $(basename "$1")"
    if below "${d[0]}" 0.06 || below "${d[3]}" 0.05; then
        SCREEN="round-clear"
    elif below "${d[1]}" 0.06; then
        SCREEN="defeat"
    elif below "${d[4]}" 0.03; then
        # The panel without the defeat band: a round clear in its first moments, its Next key
        # still dimmed and a falling enemy's copies over its band.
        SCREEN="round-clear"
    elif below "${d[2]}" 0.05; then
        SCREEN="command"
    else
        SCREEN="field"
    fi
}

# Time in nanoseconds.
now_ns() { date +%s%N; }

# F on a command screen, once: the prompt stays up while the hero runs in, so F is pressed
# again only if the screen is still there after 1.5 s (a lost press). Uses the caller's
# variables in_command, commands and f_at (the time of the press).
command_f() {
    if [ "$in_command" = 1 ] && [ $(($(now_ns) - f_at)) -lt 1500000000 ]; then return 0; fi
    f_at=$(now_ns)
    e2e_press f
    commands=$((commands + 1))
    in_command=1
    e2e_log "F on the command screen ($commands)"
}

# Takes a screenshot of the game window into the temporary folder; prints its path. xwd takes
# about 10 ms where import takes 400, which matters while keys are being typed.
poll_shot() {
    local path="$E2E_TMP/poll-$1.xwd"
    xwd -id "$E2E_WINDOW" -silent >"$path" 2>/dev/null || e2e_fail "screenshot failed"
    echo "$path"
}

# Keeps a polled screenshot in the output folder as NAME.png; prints its path.
keep_shot() {
    local path="$E2E_OUT/$E2E_NAME-$2.png"
    "$CONVERT" "$1" "$path" || e2e_fail "could not keep screenshot $2"
    echo "$path"
}

# Waits until the predicate holds for a fresh screenshot; prints that screenshot's path.
wait_for_screen() {
    local what=$1 timeout_s=$2 shot deadline
    shift 2
    deadline=$(($(date +%s) + timeout_s))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        e2e_game_running || e2e_fail "the game ended while waiting for $what"
        shot=$(poll_shot wait)
        if "$@" "$shot"; then
            echo "$shot"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "no $what within ${timeout_s}s"
}

# Presses the nine stage-1 letters with a screenshot after each, numbered from FIRST on.
type_with_shots() {
    local i=$1 letter
    for letter in "${STAGE1_LETTERS[@]}"; do
        # The shot 0.1 s after the key goes down, while a strike's effect is in full swing.
        xdotool keydown "$letter"
        sleep 0.05
        xdotool keyup "$letter"
        sleep 0.05
        poll_shot "strike-$i" >/dev/null
        i=$((i + 1))
        sleep 0.1
    done
}

# Of the screenshots strike-0 to strike-(N-1), prints the path of the attack-phase one whose
# hero (at the attack spot, x 320) differs most from the one before: a strike's, with the swing,
# the hit effect and the ring turning. Prints nothing if none is of the attack phase.
best_strike_shot() {
    local n=$1 previous="" best="" best_d=-1 d i shot
    for i in $(seq 0 $((n - 1))); do
        shot="$E2E_TMP/poll-strike-$i.xwd"
        classify_screen "$shot"
        if [ "$SCREEN" != field ]; then continue; fi
        if [ -n "$previous" ]; then
            d=$(region_difference "$previous" "$shot" 160x110+240+185)
            if awk -v d="$d" -v b="$best_d" 'BEGIN { exit !(d > b) }'; then
                best=$shot
                best_d=$d
            fi
        fi
        previous=$shot
    done
    echo "$best"
}

# Normal stage 1: F on every command screen, the nine stage letters in turn otherwise (a
# letter that is no ring's target does nothing), until the round-clear band shows. Then Next
# starts round 2: the band goes, a new field and the command screen come.
case_battle_round_clear() {
    start_to_title
    e2e_press space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    local deadline shot attack_shot strikes=0 commands=0 in_command=0 f_at=0 SCREEN
    deadline=$(($(date +%s) + 45))
    while :; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "no round clear within 45 s ($commands commands)"
        e2e_game_running || e2e_fail "the game ended during the battle"
        classify_screen "$(poll_shot battle)"
        case $SCREEN in
            round-clear) break ;;
            defeat) e2e_fail "the hero was defeated in stage 1 round 1" ;;
            command) command_f ;;
            field)
                in_command=0
                # Two turns of letters with a screenshot after each letter, for a
                # strike's picture; looked at once the round is over, to keep the typing quick.
                if [ "$strikes" -lt 18 ] && [ "$f_at" -gt 0 ]; then
                    type_with_shots "$strikes"
                    strikes=$((strikes + 9))
                else
                    e2e_press "${STAGE1_LETTERS[@]}"
                fi
                ;;
        esac
    done
    e2e_log "round clear after $commands commands"
    attack_shot=$(best_strike_shot "$strikes")
    [ -n "$attack_shot" ] || e2e_fail "no screenshot of an attack phase was taken"
    keep_shot "$attack_shot" attack >/dev/null
    # The last enemy's burst (one second) flies over the band; then the band stays.
    sleep 1.2
    local clear next
    clear=$(e2e_screenshot round-clear "$E2E_WINDOW")
    shows_band "$clear" 7 || e2e_fail "no round-clear band, or it went away by itself"
    shows_round_clear_prompt "$clear" || e2e_fail "no Next prompt on the round-clear screen"
    e2e_press j
    next=$(wait_for_screen "command screen of round 2" 10 shows_command)
    keep_shot "$next" round2 >/dev/null
    shows_band "$next" 7 && e2e_fail "the round-clear band is still shown in round 2"
    local d
    d=$(region_difference "$clear" "$next" 640x480+0+0)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' ||
        e2e_fail "round 2 looks like the round-clear screen (difference $d)"
    # The round label at y 432 shows the new number.
    d=$(region_difference "$clear" "$next" 120x40+260+432)
    awk -v d="$d" 'BEGIN { exit !(d > 0.01) }' || e2e_fail "the round label did not change"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Normal stage 4 with nothing but F on each command screen: the enemies win. Screenshots of
# the enemy turn and the defeat band; F retries and the round's entry and command screen follow.
case_defeat_retry() {
    start_to_title
    e2e_press j j j space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    local deadline commands=0 in_command=0 f_at=0 turn_shot="" defeat wait_s SCREEN
    deadline=$(($(date +%s) + 50))
    while :; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "no defeat within 50 s ($commands commands)"
        e2e_game_running || e2e_fail "the game ended during the battle"
        classify_screen "$(poll_shot battle)"
        case $SCREEN in
            defeat) break ;;
            round-clear) e2e_fail "stage 4 round 1 was cleared without typing" ;;
            command) command_f; continue ;;
        esac
        in_command=0
        # From the F press the run-in and the ten seconds of attack take about 10.7 s; the
        # enemies' turn follows for less than half a second. One screenshot in its middle.
        if [ -z "$turn_shot" ] && [ "$f_at" -gt 0 ] && [ $(($(now_ns) - f_at)) -gt 9500000000 ]; then
            wait_s=$(awk -v t="$(($(now_ns) - f_at))" 'BEGIN { w = (10850000000 - t) / 1e9; print (w > 0 ? w : 0) }')
            sleep "$wait_s"
            turn_shot=$(keep_shot "$(poll_shot turn)" enemy-turn)
            continue
        fi
        sleep 0.05
    done
    e2e_log "defeat after $commands commands"
    [ "$commands" -ge 1 ] || e2e_fail "no command screen was seen"
    [ -n "$turn_shot" ] || e2e_fail "no enemy turn was seen"
    # The killing hit's effect plays on over the band for up to 57 frames (fire); let it end.
    sleep 1.5
    defeat=$(e2e_screenshot defeat "$E2E_WINDOW")
    shows_band "$defeat" 8 || e2e_fail "the defeat band went away by itself"
    e2e_press f
    shot=$(wait_for_screen "command screen after Retry" 10 shows_command)
    keep_shot "$shot" retry >/dev/null
    shows_band "$shot" 8 && e2e_fail "the defeat band is still shown after Retry"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Prints the letters of the on-screen keyboard whose 64 by 64 square is covered by the amber
# highlight: the middle of the square is much redder than blue (seen: 0.25 for the highlight,
# 0.02 at most elsewhere, with the hero or the enemy over some keys). The timer bar's blue
# overlay must have passed the keys looked at. One convert for all 26 squares.
highlighted_keys() {
    local row y x0 letters i crops=() keys="" level
    for row in "144 0 QWERTYUIOP" "208 32 ASDFGHJKL" "272 64 ZXCVBNM"; do
        read -r y x0 letters <<<"$row"
        for i in $(seq 0 $((${#letters} - 1))); do
            crops+=(\( mpr:shot -crop "40x40+$((x0 + 64 * i + 12))+$((y + 12))" +repage \))
            keys+=${letters:$i:1}
        done
    done
    i=0
    while read -r level; do
        if awk -v l="$level" 'BEGIN { exit !(l > 0.2) }'; then printf '%s' "${keys:$i:1}"; fi
        i=$((i + 1))
    done < <("$CONVERT" "$1" -write mpr:shot +delete "${crops[@]}" \
        -format '%[fx:mean.r-mean.b]\n' info:)
}

# Exactly one key is highlighted, and it is one of the stage-1 letters the ring can show.
expect_one_stage1_highlight() {
    local keys
    keys=$(highlighted_keys "$1")
    [ "${#keys}" = 1 ] || e2e_fail "$(basename "$1"): highlighted keys '$keys', expected one"
    [[ QWEASDZXC == *"$keys"* ]] ||
        e2e_fail "$(basename "$1"): the highlight is on $keys, not a stage-1 letter"
}

# Practice stage 1: the attack phase shows the on-screen keyboard (not there on the command
# screen) with exactly one key highlighted, a stage-1 letter. Another letter changes nothing; the
# highlighted one strikes: the hero's gauge figure (24x16 at (264, 208) while he stands at the
# attack spot) goes up, or the round is cleared at once.
case_practice_round() {
    start_to_title
    e2e_press m space
    local command
    command=$(keep_shot "$(wait_for_screen "practice command screen" 10 shows_command)" command)
    e2e_press f
    # 5.6 s on, the timer bar's edge has passed the stage-1 keys (x below 256) and the gauge
    # figure (x below 288); the phase lasts ten. The screenshots first, the checks after.
    sleep 5.6
    local first target wrong letter after_wrong after_target d
    first=$(poll_shot attack)
    target=$(highlighted_keys "$first")
    for letter in "${STAGE1_LETTERS[@]}"; do
        if [ "${letter^^}" != "$target" ]; then wrong=$letter; break; fi
    done
    e2e_press "$wrong"
    after_wrong=$(poll_shot after-wrong)
    e2e_press "${target,,}"
    after_target=$(poll_shot after-target)
    first=$(keep_shot "$first" attack)
    after_wrong=$(keep_shot "$after_wrong" after-wrong-letter)
    after_target=$(keep_shot "$after_target" after-highlighted-letter)
    shows_command "$first" && e2e_fail "the command screen is back 5.6 s after F"
    # The three keyboard rows from y 144 to 336.
    d=$(region_difference "$command" "$first" 640x192+0+144)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' ||
        e2e_fail "no keyboard in the attack phase (difference $d)"
    expect_one_stage1_highlight "$first"
    [ "$(highlighted_keys "$after_wrong")" = "$target" ] ||
        e2e_fail "after $wrong the highlight left $target"
    d=$(region_difference "$first" "$after_wrong" 24x16+264+208)
    awk -v d="$d" 'BEGIN { exit !(d < 0.01) }' || e2e_fail "$wrong changed the gauge (difference $d)"
    if ! shows_round_clear_prompt "$after_target"; then
        d=$(region_difference "$after_wrong" "$after_target" 24x16+264+208)
        awk -v d="$d" 'BEGIN { exit !(d > 0.02) }' ||
            e2e_fail "the highlighted $target did not strike (gauge difference $d)"
    fi
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Credits: C opens them; J turns through all nine pages, the page number at (616, 16)
# changing each time, and the tenth J wraps to the first page; Space returns to the title.
case_credits() {
    start_to_title
    sleep 0.3
    local title first previous shot page d
    title=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_press c
    sleep 0.3
    first=$(e2e_screenshot page1 "$E2E_WINDOW")
    d=$(region_difference "$title" "$first" 640x480+0+0)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "C did not leave the title"
    previous=$first
    for page in 2 3 4 5 6 7 8 9; do
        e2e_press j
        sleep 0.2
        shot=$(e2e_screenshot "page$page" "$E2E_WINDOW")
        d=$(region_difference "$previous" "$shot" 16x32+616+16)
        awk -v d="$d" 'BEGIN { exit !(d > 0.02) }' ||
            e2e_fail "the page number did not change on page $page (difference $d)"
        previous=$shot
    done
    e2e_press j
    sleep 0.2
    shot=$(poll_shot wrapped)
    d=$(region_difference "$first" "$shot" 16x32+616+16)
    awk -v d="$d" 'BEGIN { exit !(d < 0.01) }' ||
        e2e_fail "J on page 9 did not wrap to page 1 (difference $d)"
    e2e_press space
    sleep 0.3
    shot=$(e2e_screenshot back-to-title "$E2E_WINDOW")
    d=$(region_difference "$first" "$shot" 640x480+0+0)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "Space did not leave the credits"
    d=$(region_difference "$title" "$shot" 16x32+616+16)
    awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' || e2e_fail "Space did not return to the title"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Mashes the nine stage-1 letters in turn, quickly: the platform keeps every tap for the next
# frame, so a letter that is the target when it comes round strikes.
mash_stage1() { xdotool type --delay 30 qweasdzxcqweasdzxc; }

# Normal stage 1 played to the last round's clear: the panel shows the round and the stage and
# the records file has the stage's bests. After a restart the title shows them beside the
# keyboard guide, which is tinted by accuracy.
case_records_stage_summary() {
    start_to_title
    local title_before cleared=0 commands=0 in_command=0 f_at=0 deadline shot poll SCREEN
    title_before=$(e2e_screenshot title-before "$E2E_WINDOW")
    e2e_press space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    deadline=$(($(date +%s) + 200))
    while :; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "stage 1 not cleared within 200 s ($cleared rounds)"
        e2e_game_running || e2e_fail "the game ended during the stage"
        poll=$(poll_shot battle)
        classify_screen "$poll"
        case $SCREEN in
            round-clear)
                cleared=$((cleared + 1))
                e2e_log "round $cleared cleared"
                [ "$cleared" -lt 5 ] || break
                sleep 1.2
                keep_shot "$(poll_shot "clear-$cleared")" "round$cleared-clear" >/dev/null
                e2e_press j
                wait_for_screen "round $((cleared + 1))" 10 shows_command >/dev/null
                ;;
            defeat) e2e_fail "the hero was defeated in stage 1" ;;
            command) cp "$poll" "$E2E_TMP/last-command.xwd"; command_f ;;
            field) in_command=0; mash_stage1 ;;
        esac
    done
    sleep 1.2   # the last enemy's burst ends
    shot=$(e2e_screenshot stage-summary "$E2E_WINDOW")
    shows_round_clear_prompt "$shot" || e2e_fail "the last round's clear screen went away"
    local records="$XDG_DATA_HOME/valdrim/records"
    [ -f "$records" ] || e2e_fail "no records file at $records"
    head -n1 "$records" | grep -qx "valdrim records 2" || e2e_fail "no version line: $(head -n1 "$records")"
    grep -q "^best normal 1 normal [1-9]" "$records" || e2e_fail "no stage-1 best in $(cat "$records")"
    grep -q "^letter Q [1-9]" "$records" || e2e_fail "no letter history in $(cat "$records")"
    # The panel: a dark box over the sky of the same round's field, with white figures in it.
    local d level
    d=$(region_difference "$E2E_TMP/last-command.xwd" "$shot" 400x80+228+30)
    awk -v d="$d" 'BEGIN { exit !(d > 0.1) }' || e2e_fail "no panel box (difference $d)"
    level=$(e2e_max_level "$shot" 180x16+350+34)
    awk -v l="$level" 'BEGIN { exit !(l > 0.95) }' || e2e_fail "no speed figure (level $level)"
    e2e_press j
    sleep 0.5
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    [ ! -s "$E2E_TMP/game.err" ] || e2e_fail "warnings: $(cat "$E2E_TMP/game.err")"

    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.3
    shot=$(e2e_screenshot title-after "$E2E_WINDOW")
    d=$(region_difference "$title_before" "$shot" 160x64+448+340)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "no bests beside the keyboard (difference $d)"
    # The keys' lower edges carry the tint; the first row's Q, W, E at y 363 to 367.
    d=$(region_difference "$title_before" "$shot" 68x4+202+363)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "no accuracy tint (difference $d)"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A records file that is garbage is kept aside, whole, with one warning on standard error, and
# the game starts and quits as usual.
case_records_garbage() {
    local dir="$XDG_DATA_HOME/valdrim"
    mkdir -p "$dir"
    printf 'not our records\n\001\002\n' >"$dir/records"
    start_to_title
    local shot
    shot=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    [ -f "$dir/records.bad" ] || e2e_fail "the damaged file was not kept aside: $(ls "$dir")"
    printf 'not our records\n\001\002\n' | cmp -s - "$dir/records.bad" ||
        e2e_fail "the kept file is not the damaged one, whole"
    [ ! -e "$dir/records" ] || e2e_fail "the damaged file is still in place"
    [ "$(grep -c . "$E2E_TMP/game.err")" = 1 ] || e2e_fail "not one warning: $(cat "$E2E_TMP/game.err")"
    grep -q "^valdrim: the records file .* is damaged; it was kept as .*records.bad" "$E2E_TMP/game.err" ||
        e2e_fail "unexpected warning: $(cat "$E2E_TMP/game.err")"
}

# Forty seconds of a battle through the game's catalogue and the SDL platform, recorded on the disk
# audio driver over the theme's loudest stretch: command screens with the music alone, strikes,
# kills (five enemies falling to one stroke twice, a Next on top once), a skill phase and an enemy
# turn of every attack with the hero's cries. The probe measures the recording: -18 +- 2 LUFS,
# true peak at or under -1 dBTP, no sample clipped, the loudest 400 ms at most 8 LU over the
# music alone. Then, the music stopped, one strike at full volume, one at half (6.0 dB down) and
# one muted (silent).
case_battle_loudness() {
    [ -x "${MIX_PROBE:-}" ] || e2e_fail "MIX_PROBE must name the built valdrim_mix_probe"
    local report
    report=$(cd "$GAME_DIR" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk \
        SDL_DISKAUDIOFILE="$E2E_TMP/mix.raw" "$MIX_PROBE" 2>"$E2E_TMP/game.err") ||
        e2e_fail "the mix failed its levels: $report"
    e2e_log "$report"
}

# The title as the real game plays it, recorded on the disk audio driver: fifteen seconds of the
# music at -20 +- 2 LUFS, its true peak at or under -1 dBTP, no sample clipped; then five steps of
# minus (half the volume) bring it 6 dB down, and 0 (mute) to silence. The keys are held longer
# than usual and the drop expected is that of the volume the game saved, so a loaded machine that
# drops a press fails nothing but the press. Both stretches fall in the theme's first 26 seconds,
# whose loudness over five seconds stays within -15.7 to -16.4 LUFS (it drops 2 LU after), so the
# drop is held to its volume within 1.5 dB; e2e_battle_loudness measures it exactly, on one strike
# played at full and at half volume.
case_title_loudness() {
    [ -x "${LOUDNESS:-}" ] || e2e_fail "LOUDNESS must name the built valdrim_loudness"
    local raw="$E2E_TMP/audio.raw" marks=() report figures full half muted key steps
    local settings="$XDG_CONFIG_HOME/valdrim/settings.ini"
    # Seconds recorded so far (44.1 kHz, 16-bit stereo).
    mark() { marks+=("$(awk -v b="$(stat -c %s "$raw")" 'BEGIN { printf "%.2f", b / 176400 }')"); }
    # "integrated true-peak sample-peak clipped" of the stretch between two marks.
    figures() {
        report=$("$LOUDNESS" "$raw" --from "$1" --to "$2") || e2e_fail "could not measure the recording"
        e2e_log "$3: $report"
        sed -E 's/.*integrated (-?[0-9.]+) LUFS.*true peak (-?[0-9.]+) dBTP, sample peak (-?[0-9.]+) dBFS, ([0-9]+) clipped.*/\1 \2 \3 \4/' <<<"$report"
    }
    e2e_start_xvfb
    e2e_start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$raw"
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    mark
    sleep 15
    mark
    for key in minus minus minus minus minus; do
        xdotool keydown "$key"
        sleep 0.15
        xdotool keyup "$key"
        sleep 0.15
    done
    sleep 0.3
    mark
    sleep 4
    mark
    xdotool keydown 0
    sleep 0.15
    xdotool keyup 0
    sleep 0.5
    mark
    sleep 2
    mark
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    read -r -a full <<<"$(figures "${marks[0]}" "${marks[1]}" "full volume")"
    read -r -a half <<<"$(figures "${marks[2]}" "${marks[3]}" "after five minus")"
    read -r -a muted <<<"$(figures "${marks[4]}" "${marks[5]}" "muted")"
    awk -v i="${full[0]}" 'BEGIN { exit !(i >= -22 && i <= -18) }' ||
        e2e_fail "the title plays at ${full[0]} LUFS, not -20 +- 2"
    awk -v p="${full[1]}" 'BEGIN { exit !(p <= -1) }' || e2e_fail "the title's true peak is ${full[1]} dBTP"
    [ "${full[3]}" = 0 ] || e2e_fail "${full[3]} samples clipped on the title"
    grep -q '^mute=1$' "$settings" || e2e_fail "the game did not take the mute key"
    steps=$(sed -n 's/^volume=//p' "$settings")
    [ -n "$steps" ] && [ "$steps" -lt 10 ] && [ "$steps" -gt 0 ] ||
        e2e_fail "the game did not take the minus key (volume '$steps')"
    # Each step is a tenth of full scale: 5 of 10 is 6 dB down.
    awk -v a="${full[0]}" -v b="${half[0]}" -v n="$steps" \
        'BEGIN { d = a - b + 20 * log(n / 10) / log(10); exit !(d > -1.5 && d < 1.5) }' ||
        e2e_fail "volume $steps of 10 plays at ${half[0]} LUFS against ${full[0]} at full volume"
    awk -v p="${muted[2]}" 'BEGIN { exit !(p < -90) }' || e2e_fail "muted, the title still peaks at ${muted[2]} dBFS"
}

# ---- Player comforts: volume, pause, full-screen toggle, other layouts, the settings file.

# Minus shows the volume at the bottom left for a moment. In battle, Tab pauses: the picture stands
# still under a "PAUSED" band and the music stops; Tab again goes on; the Pause key pauses too,
# and Esc from the pause goes to the title.
case_pause_resume() {
    start_to_title
    local before shot paused1 paused2 resumed d level
    before=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_press minus
    shot=$(e2e_screenshot volume "$E2E_WINDOW")
    # The volume sign's board, a margin in from the bottom-left corner.
    d=$(region_difference "$before" "$shot" 200x28+12+398)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "no volume shown after minus ($d)"
    sleep 2
    shot=$(e2e_screenshot volume-gone "$E2E_WINDOW")
    d=$(region_difference "$before" "$shot" 200x28+12+398)
    awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' || e2e_fail "the volume stayed on screen ($d)"
    e2e_press space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    e2e_press f
    sleep 1.5
    e2e_press Tab
    sleep 0.3
    paused1=$(e2e_screenshot paused "$E2E_WINDOW")
    e2e_press f j
    sleep 1
    paused2=$(e2e_screenshot paused-later "$E2E_WINDOW")
    d=$(region_difference "$paused1" "$paused2" 640x480+0+0)
    awk -v d="$d" 'BEGIN { exit !(d < 0.001) }' || e2e_fail "the paused picture moved ($d)"
    level=$(e2e_max_level "$paused1" 300x24+170+196)
    awk -v l="$level" 'BEGIN { exit !(l > 0.95) }' || e2e_fail "no PAUSED text (max level $level)"
    e2e_press Tab
    sleep 0.5
    resumed=$(e2e_screenshot resumed "$E2E_WINDOW")
    d=$(region_difference "$paused2" "$resumed" 640x480+0+0)
    awk -v d="$d" 'BEGIN { exit !(d > 0.01) }' || e2e_fail "the battle did not go on ($d)"
    e2e_press Pause
    sleep 0.3
    shot=$(e2e_screenshot paused-by-pause-key "$E2E_WINDOW")
    level=$(e2e_max_level "$shot" 300x24+170+196)
    awk -v l="$level" 'BEGIN { exit !(l > 0.95) }' || e2e_fail "Pause did not pause ($level)"
    # The two pauses stand over different moments of the attack (the timer has gone on): the
    # field above the band differs, the band from y 184 to 296 does not, for nothing shows
    # through it. The timer's tint is faint, a few levels at its edge, and moves some 100 pixels
    # a second: the greatest difference tells it, where the mean over the strip hardly does.
    d=$("$CONVERT" "$paused1" "$shot" -crop 640x40+0+140 +repage -compose difference -composite \
        -colorspace Gray -format '%[fx:maxima]' info: 2>/dev/null | tail -n1)
    awk -v d="$d" 'BEGIN { exit !(d > 0.005) }' ||
        e2e_fail "the field did not change between the pauses ($d)"
    d=$(region_difference "$paused1" "$shot" 640x112+0+184)
    awk -v d="$d" 'BEGIN { exit !(d < 0.001) }' ||
        e2e_fail "the field shows through the pause band ($d)"
    e2e_press Escape
    sleep 0.4
    shot=$(e2e_screenshot title-again "$E2E_WINDOW")
    d=$(region_difference "$before" "$shot" 200x60+220+420)
    awk -v d="$d" 'BEGIN { exit !(d < 0.05) }' || e2e_fail "Esc from the pause did not reach the title ($d)"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# F11 and Alt+Return switch between the window and full screen at any time, the picture
# letterboxed between black bars; Alt+Return does not start a play as Return would.
case_fullscreen_toggle() {
    e2e_start_xvfb 1280x720x24
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    local title shot size level side d
    title=$(e2e_screenshot window "$E2E_WINDOW")
    expect_full() {
        sleep 0.8
        size=$(e2e_window_size "$E2E_WINDOW")
        [ "$size" = 1280x720 ] || e2e_fail "$1: window is $size, expected the whole 1280x720 screen"
        shot=$(e2e_screenshot "$1" root)
        e2e_expect_not_black "$shot" 960x720+160+0
        for side in 160x720+0+0 160x720+1120+0; do
            level=$(e2e_max_level "$shot" "$side")
            [ "$level" = 0 ] || e2e_fail "$1: the bar $side is not black (max level $level)"
        done
    }
    expect_window() {
        sleep 0.8
        size=$(e2e_window_size "$E2E_WINDOW")
        [ "$size" = 640x480 ] || e2e_fail "$1: window is $size, expected 640x480"
        shot=$(e2e_screenshot "$1" "$E2E_WINDOW")
        # Still the title: its Space / Return prompt and START are where they were.
        d=$(region_difference "$title" "$shot" 200x50+230+420)
        awk -v d="$d" 'BEGIN { exit !(d < 0.05) }' || e2e_fail "$1: not the title any more ($d)"
    }
    e2e_press F11
    expect_full f11-full
    e2e_press F11
    expect_window f11-window
    xdotool keydown Alt_L; sleep 0.05; xdotool keydown Return; sleep 0.05
    xdotool keyup Return; sleep 0.05; xdotool keyup Alt_L; sleep 0.15
    expect_full alt-return-full
    xdotool keydown Alt_L; sleep 0.05; xdotool keydown Return; sleep 0.05
    xdotool keyup Return; sleep 0.05; xdotool keyup Alt_L; sleep 0.15
    expect_window alt-return-window
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Without a window manager nothing carries out full screen: the X window stays 640x480 though SDL
# takes it for the whole screen. The game draws into the window it has, so -f and each F11
# after it show the whole picture as a window does, never an enlarged top-left part of it.
case_fullscreen_without_wm() {
    e2e_start_xvfb
    e2e_start_in "$GAME_DIR" ./valdrim -w
    e2e_wait_game_window
    e2e_wait_drawn
    local reference shot d step region
    reference=$(e2e_screenshot window "$E2E_WINDOW")
    e2e_press F12
    e2e_wait_exit 5
    e2e_start_in "$GAME_DIR" ./valdrim -f
    e2e_wait_game_window
    e2e_wait_drawn
    for step in full window full-again; do
        sleep 0.8
        shot=$(e2e_screenshot "$step" "$E2E_WINDOW")
        # The title's Space / Return prompt with START, and the Esc key with Quit below it.
        for region in 200x50+230+420 64x64+576+408; do
            d=$(region_difference "$reference" "$shot" "$region")
            below "$d" 0.05 || e2e_fail "$step: $region is not what the window shows there ($d)"
        done
        e2e_press F11
    done
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A window closed over the game while the game is in the background (paused, another window
# holding the focus) leaves no trace of itself: the game shows its last frame there again.
case_uncovered_in_background() {
    e2e_start_xvfb
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    e2e_press space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    e2e_press f
    sleep 1.5
    e2e_press Tab
    sleep 0.5
    local paused uncovered d
    paused=$(e2e_screenshot paused "$E2E_WINDOW")
    # A window away from the game takes the focus; a message then covers the middle of the game
    # and goes, the focus going back to the first window.
    xmessage -geometry +0+0 -title keeper keeper >/dev/null 2>&1 &
    local keeper=$!
    sleep 1
    xmessage -geometry 400x300+312+234 -title cover "a window over the game" >/dev/null 2>&1 &
    local cover=$!
    sleep 1
    wmctrl -c cover || e2e_fail "wmctrl could not close the covering window"
    wait "$cover" 2>/dev/null
    sleep 1
    uncovered=$(e2e_screenshot uncovered "$E2E_WINDOW")
    kill "$keeper" 2>/dev/null
    wait "$keeper" 2>/dev/null
    d=$(region_difference "$paused" "$uncovered" 640x480+0+0)
    below "$d" 0.001 || e2e_fail "the covering window's picture stayed on the game ($d)"
    wmctrl -i -a "$E2E_WINDOW"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# The Russian layout types no Latin letter: every letter stays on its US key, so F on the
# command screen and the ring letters work, and stage 1 round 1 is cleared.
case_layout_ru() {
    e2e_start_xvfb
    setxkbmap ru || e2e_fail "setxkbmap ru failed"
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    # The keys where US-QWERTY has F and Q W E A S D Z X C, by the Cyrillic letter they type.
    local f_key=Cyrillic_a
    local letters=(Cyrillic_shorti Cyrillic_tse Cyrillic_u Cyrillic_ef Cyrillic_yeru Cyrillic_ve
        Cyrillic_ya Cyrillic_che Cyrillic_es)
    e2e_press space
    wait_for_screen "first command screen" 10 shows_command >/dev/null
    local deadline commands=0 SCREEN
    deadline=$(($(date +%s) + 45))
    while :; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "no round clear within 45 s ($commands commands)"
        e2e_game_running || e2e_fail "the game ended during the battle"
        classify_screen "$(poll_shot battle)"
        case $SCREEN in
            round-clear) break ;;
            defeat) e2e_fail "the hero was defeated: the letters did not strike" ;;
            command)
                e2e_press "$f_key"
                commands=$((commands + 1))
                sleep 1
                classify_screen "$(poll_shot after-f)"
                [ "$SCREEN" != command ] || e2e_fail "the key where QWERTY has F did not attack"
                ;;
            field) e2e_press "${letters[@]}" ;;
        esac
    done
    keep_shot "$(poll_shot clear)" round-clear >/dev/null
    e2e_log "round clear on the Russian layout after $commands commands"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# On AZERTY the practice keyboard shows A where A is (the key where QWERTY has Q), and its
# highlight is on the key that types the ring's letter: typing the letter shown on the
# highlighted key strikes.
case_layout_fr_practice() {
    e2e_start_xvfb
    setxkbmap fr || e2e_fail "setxkbmap fr failed"
    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    local title
    # On stage 2 the title's guide leaves A unmarked: its key cap at Q's place (200, 344) is
    # the A picture, and Q's (icon126) is at A's place (212, 368).
    e2e_press j
    sleep 0.2
    title=$(e2e_screenshot title "$E2E_WINDOW")
    shows_key "$title" "$GRAPH/key/icon110.png" 200 344 ||
        e2e_fail "the title's guide does not show A where QWERTY has Q"
    shows_key "$title" "$GRAPH/key/icon126.png" 212 368 ||
        e2e_fail "the title's guide does not show Q where QWERTY has A"
    e2e_press f m space
    wait_for_screen "practice command screen" 10 shows_command >/dev/null
    e2e_press f
    sleep 5.6
    local shot position letter after d strike seen=""
    for strike in 1 2 3 4 5; do
        shot=$(keep_shot "$(poll_shot "attack-$strike")" "attack-$strike")
        position=$(highlighted_keys "$shot")
        # The attack time ends (no key is highlighted any more): done.
        if [ "$strike" -gt 1 ] && [ "${#position}" != 1 ]; then break; fi
        [ "${#position}" = 1 ] || e2e_fail "strike $strike: highlighted keys '$position', expected one"
        # highlighted_keys names the place by its QWERTY letter; AZERTY types these there.
        case $position in
            Q) letter=a ;; A) letter=q ;; W) letter=z ;; Z) letter=w ;; M) letter=m ;;
            *) letter=${position,,} ;;
        esac
        seen+=$letter
        e2e_log "strike $strike: highlight where QWERTY has $position, typing $letter"
        e2e_press "$letter"
        after=$(keep_shot "$(poll_shot "after-$strike")" "after-$strike")
        if shows_round_clear_prompt "$after"; then break; fi
        d=$(region_difference "$shot" "$after" 24x16+264+208)
        if ! awk -v d="$d" 'BEGIN { exit !(d > 0.02) }'; then
            # On a busy machine the strike's turn of the ring may land after the first look.
            sleep 0.3
            after=$(keep_shot "$(poll_shot "after-$strike-again")" "after-$strike-again")
            d=$(region_difference "$shot" "$after" 24x16+264+208)
            awk -v d="$d" 'BEGIN { exit !(d > 0.02) }' ||
                e2e_fail "typing $letter, shown on the highlighted key, did not strike ($d)"
        fi
        sleep 0.3
    done
    e2e_log "letters typed from the highlight: $seen"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A settings file of garbage: the game starts with the defaults, says so in one line on
# standard error and keeps the file as settings.ini.bad; a volume change is then saved.
case_settings_garbage() {
    mkdir -p "$XDG_CONFIG_HOME/valdrim"
    head -c 3000 /dev/urandom >"$XDG_CONFIG_HOME/valdrim/settings.ini"
    cp "$XDG_CONFIG_HOME/valdrim/settings.ini" "$E2E_TMP/garbage"
    start_to_title
    [ "$(grep -c 'valdrim: ' "$E2E_TMP/game.err")" = 1 ] || e2e_fail "expected one warning line"
    e2e_expect_stderr "settings.ini is damaged"
    cmp -s "$E2E_TMP/garbage" "$XDG_CONFIG_HOME/valdrim/settings.ini.bad" ||
        e2e_fail "the damaged file was not kept as settings.ini.bad"
    e2e_press minus
    sleep 1.5
    grep -q '^volume=9$' "$XDG_CONFIG_HOME/valdrim/settings.ini" ||
        e2e_fail "the new volume was not saved"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# A config folder the game may not write (the game runs as nobody when the test runs as root,
# who writes anywhere): it plays, changes are not kept, and one line on standard error says so.
case_settings_read_only() {
    mkdir -p "$XDG_CONFIG_HOME/valdrim"
    printf 'volume=4\nmute=0\nfullscreen=1\nscaling=smooth\n' >"$XDG_CONFIG_HOME/valdrim/settings.ini"
    chmod 755 "$E2E_TMP" "$XDG_CONFIG_HOME"
    chmod 555 "$XDG_CONFIG_HOME/valdrim"
    e2e_start_xvfb
    if [ "$(id -u)" = 0 ]; then
        (cd "$GAME_DIR" && exec setsid setpriv --reuid=65534 --regid=65534 --clear-groups \
            ./valdrim >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
        E2E_GAME_PID=$!
    else
        e2e_start_game
    fi
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    e2e_press minus minus
    sleep 1.5
    e2e_press 0
    sleep 1.5
    e2e_game_running || e2e_fail "the game ended"
    e2e_screenshot playing "$E2E_WINDOW" >/dev/null
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    chmod 755 "$XDG_CONFIG_HOME/valdrim"
    # One word about the settings (the records, kept in the data folder, may add their own).
    [ "$(grep -c 'valdrim: the settings' "$E2E_TMP/game.err")" = 1 ] ||
        e2e_fail "expected one warning line about the settings"
    e2e_expect_stderr "could not be saved"
    grep -q '^volume=4$' "$XDG_CONFIG_HOME/valdrim/settings.ini" || e2e_fail "the file changed"
}

# The key picture of letter L (0 for A): icon110.png is A's.
letter_icon() { echo "$GRAPH/key/icon$((110 + $1)).png"; }

# Training: T on the title opens the training screen with the game's lessons; P twice picks
# the gentle pace, Down the top row's lesson, Space starts it. A round typed on the lesson's first
# letters to its clear shows the panel with training's line (the focus letter's key beside
# FOCUS, and the target), and the records file keeps the lesson's progress. Esc goes back to the
# title; after a restart the title shows the gentle pace and the training screen opens on the
# top row again.
case_training() {
    start_to_title
    local title first chosen shot cleared d focus letter deadline commands=0 in_command=0 f_at=0 SCREEN
    title=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_press t
    sleep 0.3
    first=$(e2e_screenshot training-screen "$E2E_WINDOW")
    d=$(region_difference "$title" "$first" 600x160+20+40)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "T did not open the training screen ($d)"
    e2e_press p   # normal to brisk
    e2e_press p   # brisk to gentle
    e2e_press Down
    sleep 0.3
    chosen=$(e2e_screenshot training-top-row-gentle "$E2E_WINDOW")
    e2e_press space
    wait_for_screen "first training command screen" 10 shows_command >/dev/null
    deadline=$(($(date +%s) + 60))
    while :; do
        [ "$(date +%s)" -lt "$deadline" ] || e2e_fail "no training round cleared within 60 s"
        e2e_game_running || e2e_fail "the game ended during training"
        classify_screen "$(poll_shot training)"
        case $SCREEN in
            round-clear) break ;;
            defeat) e2e_fail "the hero was defeated in a gentle training round" ;;
            command) command_f ;;
            field)
                in_command=0
                # The first look at the field: the keyboard with its guidance, as in practice.
                [ -n "${shot:-}" ] || shot=$(keep_shot "$E2E_TMP/poll-training.xwd" training-attack)
                xdotool type --delay 30 ruei ;;
        esac
    done
    sleep 1.2
    cleared=$(e2e_screenshot training-round-clear "$E2E_WINDOW")
    local records="$XDG_DATA_HOME/valdrim/records"
    grep -q "^lesson gentle 2-top-row RUEI [RUEI]$" "$records" ||
        e2e_fail "no top-row progress at the gentle pace in $(cat "$records")"
    grep -qE "^average gentle [RUEI] [0-9]+ [0-9]+ [1-9][0-9]* " "$records" ||
        e2e_fail "no averages in $(cat "$records")"
    focus=$(sed -n 's/^lesson gentle 2-top-row RUEI \([A-Z]\)$/\1/p' "$records")
    letter=$(($(printf '%d' "'$focus") - 65))
    # The panel's training part follows its speed and accuracy lines, and the practise row when
    # there is one: the focus letter's key beside FOCUS.
    shows_key "$cleared" "$(letter_icon "$letter")" 336 70 || shows_key "$cleared" "$(letter_icon "$letter")" 336 96 ||
        e2e_fail "the panel shows no key of the focus letter $focus"
    e2e_press Escape
    sleep 0.5
    e2e_game_running || e2e_fail "Esc in training ended the game"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    grep -q "^pace=gentle$" "$XDG_CONFIG_HOME/valdrim/settings.ini" || e2e_fail "the pace was not kept"
    grep -q "^lesson=2-top-row$" "$XDG_CONFIG_HOME/valdrim/settings.ini" || e2e_fail "the lesson was not kept"

    e2e_start_game
    e2e_answer_box Escape
    e2e_wait_game_window
    e2e_wait_drawn
    sleep 0.3
    shot=$(e2e_screenshot title-after-restart "$E2E_WINDOW")
    # The pace's word beside P, NORMAL at first, GENTLE now.
    d=$(region_difference "$title" "$shot" 84x16+96+104)
    awk -v d="$d" 'BEGIN { exit !(d > 0.05) }' || e2e_fail "the title does not show the kept pace ($d)"
    e2e_press t
    sleep 0.3
    shot=$(e2e_screenshot training-after-restart "$E2E_WINDOW")
    # The list's first two rows: the cursor's band now on the second, the top row.
    d=$(region_difference "$first" "$shot" 560x16+24+62)
    awk -v d="$d" 'BEGIN { exit !(d > 0.03) }' || e2e_fail "the training screen is not on the top row ($d)"
    d=$(region_difference "$chosen" "$shot" 560x34+24+44)
    awk -v d="$d" 'BEGIN { exit !(d < 0.02) }' || e2e_fail "the lessons differ from before the restart ($d)"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
    [ ! -s "$E2E_TMP/game.err" ] || e2e_fail "warnings: $(cat "$E2E_TMP/game.err")"
}

# Settings survive a restart: answered No (a window) and turned down once, the next start's
# question takes Return as No, and the file holds the volume.
case_settings_kept() {
    start_to_title
    e2e_press minus
    e2e_press F12
    e2e_wait_exit 5
    grep -q '^volume=9$' "$XDG_CONFIG_HOME/valdrim/settings.ini" || e2e_fail "the volume was not saved"
    grep -q '^fullscreen=0$' "$XDG_CONFIG_HOME/valdrim/settings.ini" || e2e_fail "the answer was not saved"
    e2e_start_wm
    e2e_start_game
    e2e_answer_box Return
    e2e_wait_game_window
    e2e_wait_drawn
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 640x480 ] || e2e_fail "Return did not answer No after a window was chosen ($size)"
    e2e_press F12
    e2e_wait_exit 5
    e2e_expect_status 0
}

# Sourced (by measure_loudness.sh), it lends its helpers and runs no case.
[ "${BASH_SOURCE[0]}" = "$0" ] || return 0
name=${1:?usage: cases.sh NAME}
declare -F "case_$name" >/dev/null || { echo "no case $name" >&2; exit 2; }
e2e_init "$name"
"case_$name"
e2e_log "passed"
