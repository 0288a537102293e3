#!/usr/bin/env bash
# End-to-end cases of the Windows game under Wine and Xvfb: every case_NAME function here is one
# ctest of the Windows build (`cases.sh NAME`; tests/windows/CMakeLists.txt reads the list). The
# game runs from GAME_DIR through WINE_RUN in the run's prefix WINEPREFIX as the player Jürgen,
# whose name is not ASCII; screenshots go to E2E_OUT, temporary files to E2E_WORK/NAME.
#   cd build-win && ctest -R windows.e2e_title_keys --output-on-failure
set -u
E2E_GAME_WINDOW='"VALDRIM": \("valdrim\.exe"'
source "$(dirname "$0")/../e2e/lib.sh"
WINE_RUN=${WINE_RUN:?WINE_RUN must name wine_run.sh of the build}
WINE_PREFIX_SH="$(dirname "$0")/wine_prefix.sh"

# Every case has a Wine prefix of its own, copied from the cached one: the prefix's desktop
# process belongs to the display of the first program started in it, so cases on displays of
# their own, side by side, cannot share one. Sets WINEPREFIX, the prefix's C: drive and the
# player's folders there, as seen from here.
win_prefix() {
    "$WINE_PREFIX_SH" make "$E2E_TMP/wine" || e2e_fail "no Wine prefix"
    export WINEPREFIX="$E2E_TMP/wine/prefix"
    DRIVE_C="$WINEPREFIX/drive_c"
    PLAYER_HOME="$DRIVE_C/users/Jürgen"
    PLAYER_FILES="$PLAYER_HOME/AppData/Roaming/valdrim"
    trap '"$WINE_PREFIX_SH" end "$E2E_TMP/wine"; e2e_cleanup' EXIT
}

# Starts the Windows game of the folder DIR (the build's game folder by default) from the folder
# FROM (DIR by default): `win_start_game [-C FROM] [DIR] ARGS...`, DIR an absolute path.
win_start_game() {
    local from=""
    if [ "${1:-}" = -C ]; then
        from=$2
        shift 2
    fi
    local dir=$GAME_DIR
    case "${1:-}" in /*) dir=$1; shift ;; esac
    [ -f "$dir/valdrim.exe" ] || e2e_fail "no game at $dir/valdrim.exe"
    e2e_start_in "${from:-$dir}" "$WINE_RUN" "$dir/valdrim.exe" "$@"
}

# Waits for the game window and its first frame, which take a while under Wine on a busy machine.
win_wait_title() {
    e2e_wait_game_window 60
    e2e_wait_drawn 60
}

# Fails unless the two screenshots differ on the whole (a change of scene).
expect_changed() {
    local diff
    diff=$("$CONVERT" "$1" "$2" -compose difference -composite -colorspace Gray \
        -format '%[fx:mean]' info:)
    awk -v d="$diff" 'BEGIN { exit !(d > 0.05) }' ||
        e2e_fail "the screen after $3 did not change (mean difference $diff)"
}

# A folder of the prefix's C: drive as Windows names it.
win_path() {
    local rest=${1#"$DRIVE_C"}
    echo "C:${rest//\//\\}"
}

# Runs the installer silently into the Windows folder given, from a copy that may be run (Wine
# opens a file without the execute bit as a document).
install_silently() {
    install -m 755 "$VALDRIM_INSTALLER" "$E2E_TMP/setup.exe"
    "$WINE_RUN" "$E2E_TMP/setup.exe" /S "/D=$1" >"$E2E_TMP/install.log" 2>&1 ||
        e2e_fail "the installer failed: $(cat "$E2E_TMP/install.log")"
}

# Runs the uninstaller of the installed folder silently and in place, with the options given.
uninstall_silently() {
    local dir=$1
    shift
    "$WINE_RUN" "$dir/uninstall.exe" /S "$@" "_?=$(win_path "$dir")" \
        >"$E2E_TMP/uninstall.log" 2>&1 || e2e_fail "the uninstaller failed"
    rm -f "$dir/uninstall.exe"   # run in place, it cannot remove itself
    rmdir "$dir" 2>/dev/null || true
}

# The title shows in a 640x480 window with -w, Space starts a battle, F12 quits with status 0.
case_title_keys() {
    e2e_start_xvfb
    win_start_game -w
    win_wait_title
    local size title battle
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 640x480 ] || e2e_fail "window is $size, expected 640x480"
    sleep 1.2   # the rate is measured over the first 60 frames
    title=$(e2e_screenshot title "$E2E_WINDOW")
    e2e_expect_not_black "$title"
    e2e_expect_fps_text "$title"
    e2e_press space
    sleep 1
    battle=$(e2e_screenshot battle "$E2E_WINDOW")
    expect_changed "$title" "$battle" "Space on the title"
    e2e_press F12
    e2e_wait_exit 15
    e2e_expect_status 0
}

# Without -w the start-up question comes up as a Windows message box (question icon, Yes and
# No); Escape answers No: a 640x480 window, and the answer kept in %APPDATA%\valdrim.
case_question_escape() {
    e2e_start_xvfb
    win_start_game
    local box
    box=$(e2e_wait_window '"Screen settings"' 60) || e2e_fail "no start-up question appeared"
    e2e_screenshot question root >/dev/null
    e2e_log "start-up question $box, answering Escape"
    xdotool key Escape
    win_wait_title
    local size
    size=$(e2e_window_size "$E2E_WINDOW")
    [ "$size" = 640x480 ] || e2e_fail "Escape gave a window of $size, expected 640x480"
    e2e_press F12
    e2e_wait_exit 15
    e2e_expect_status 0
    grep -q '^fullscreen=0' "$PLAYER_FILES/settings.ini" ||
        e2e_fail "the answer was not kept in $PLAYER_FILES/settings.ini"
}

# The program carries its icon (resource 101, 16 to 256 pixels) and its version resource.
case_resources() {
    local exe="$GAME_DIR/valdrim.exe" sizes text
    wrestool -l "$exe" | grep -q -- "--type=14 --name=101" || e2e_fail "no icon group 101"
    wrestool -x --type=14 --name=101 "$exe" >"$E2E_TMP/icon.ico" || e2e_fail "icon 101 unreadable"
    sizes=$(icotool -l "$E2E_TMP/icon.ico" | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n |
            tr '\n' ' ')
    [ "$sizes" = "16 20 24 32 40 48 64 128 256 " ] || e2e_fail "icon 101 has the sizes $sizes"
    wrestool -x --raw --type=16 "$exe" | iconv -f UTF-16LE -t UTF-8 -c >"$E2E_TMP/version.txt"
    for text in VALDRIM "$VALDRIM_VERSION" "MIT License"; do
        grep -q "$text" "$E2E_TMP/version.txt" || e2e_fail "the version resource lacks '$text'"
    done
}

# The zip holds everything a player needs in one folder, and the game starts from it, unpacked
# into a folder whose name is not ASCII and started from another folder.
case_zip_package() {
    [ -f "$VALDRIM_ZIP" ] || e2e_fail "no package $VALDRIM_ZIP (build the windows_packages target)"
    local top listing f
    top=$(basename "$VALDRIM_ZIP" .zip)
    listing=$(cmake -E tar tf "$VALDRIM_ZIP")
    for f in valdrim.exe SDL2.dll SDL2_image.dll SDL2_mixer.dll libwinpthread-1.dll \
             LICENSE.txt README.txt data/enemy/enemy.dat data/enemy/enemy_group.dat \
             data/credit/credit.dat Material/Graph/icon/icon101.png Material/BGM/; do
        grep -q "^$top/$f" <<<"$listing" || e2e_fail "the zip lacks $top/$f"
    done
    local unpacked="$PLAYER_HOME/Downloads/Spiele für Jürgen"
    mkdir -p "$unpacked"
    (cd "$unpacked" && cmake -E tar xf "$VALDRIM_ZIP") || e2e_fail "the zip does not unpack"
    e2e_start_xvfb
    win_start_game -C "$DRIVE_C" "$unpacked/$top" -w
    win_wait_title
    e2e_screenshot title "$E2E_WINDOW" >/dev/null
    e2e_press F12
    e2e_wait_exit 15
    e2e_expect_status 0
    rm -rf "$unpacked"
}

# The installer installs silently, for the player alone, into a folder of his choice, with a
# Start-menu shortcut and an uninstaller; the installed game starts; uninstalling silently keeps
# the player's settings and records unless asked to remove them.
case_installer() {
    [ -f "$VALDRIM_INSTALLER" ] || e2e_fail "no installer $VALDRIM_INSTALLER"
    # (no blank in the name: the installer takes /D= unquoted, and Wine quotes what has one)
    local target='C:\users\Jürgen\Temp\Spiele-VALDRIM'
    local installed="$PLAYER_HOME/Temp/Spiele-VALDRIM" f
    local shortcut="$PLAYER_HOME/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/VALDRIM.lnk"
    # The screen first: Wine's session, which the installer starts and the game then joins, keeps
    # the display it began with, and without one the game could open no window.
    e2e_start_xvfb
    install_silently "$target"
    for f in valdrim.exe SDL2.dll uninstall.exe data/enemy/enemy.dat Material/Graph/icon/icon101.png; do
        [ -f "$installed/$f" ] || e2e_fail "the installer did not put $f in $installed"
    done
    [ -f "$shortcut" ] || e2e_fail "no Start-menu shortcut"

    win_start_game -C "$DRIVE_C" "$installed"
    e2e_wait_window '"Screen settings"' 60 >/dev/null || e2e_fail "no start-up question appeared"
    xdotool key Escape
    win_wait_title
    e2e_screenshot installed-title "$E2E_WINDOW" >/dev/null
    e2e_press F12
    e2e_wait_exit 15
    e2e_expect_status 0
    [ -f "$PLAYER_FILES/settings.ini" ] || e2e_fail "the installed game kept no settings"

    uninstall_silently "$installed"
    [ ! -e "$installed/valdrim.exe" ] && [ ! -e "$installed/Material" ] ||
        e2e_fail "the uninstaller left the game in $installed"
    [ ! -e "$shortcut" ] || e2e_fail "the uninstaller left the Start-menu shortcut"
    [ -f "$PLAYER_FILES/settings.ini" ] || e2e_fail "the uninstaller removed the player's settings"

    install_silently "$target"
    uninstall_silently "$installed" /REMOVEPLAYERFILES
    [ ! -e "$PLAYER_FILES" ] || e2e_fail "/REMOVEPLAYERFILES kept $PLAYER_FILES"
}

name=${1:?usage: cases.sh NAME}
declare -F "case_$name" >/dev/null || { echo "no case $name" >&2; exit 2; }
e2e_init "$name"
win_prefix
"case_$name"
e2e_log "passed"
