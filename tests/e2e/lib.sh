# Harness for driving the real game under a virtual X display: start Xvfb (and a window manager
# when asked), start the game in its own process group, answer the screen question, wait for the
# game window, press keys, take screenshots, and clean everything up whatever happens.
# Source it from a bash script; every helper fails the test through e2e_fail.

set -u

E2E_NAME=${E2E_NAME:-e2e}
E2E_OUT=${E2E_OUT:-$(pwd)/e2e-out}
# Each case keeps its temporary files in E2E_WORK/NAME, emptied at the start and removed at the
# end (ctest puts E2E_WORK in the build folder).
E2E_WORK=${E2E_WORK:-${TMPDIR:-/tmp}/valdrim-e2e}
GAME_DIR=${GAME_DIR:?GAME_DIR must name the game directory}
CONVERT=/usr/bin/convert
# The game window's line in xwininfo's tree: its title, then its class (under Wine the Windows
# game's class is "valdrim.exe").
E2E_GAME_WINDOW=${E2E_GAME_WINDOW:-'"VALDRIM": \("valdrim"'}

E2E_TMP=""
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_GAME_PID=""
E2E_GAME_STATUS=""
E2E_GAME_RUN_DIR=""
E2E_WINDOW=""

e2e_log() { echo "[$E2E_NAME $(date +%T.%N | cut -c1-12)] $*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    if [ -n "$E2E_TMP" ] && [ -f "$E2E_TMP/game.err" ]; then
        e2e_log "game stderr:"
        sed 's/^/    /' "$E2E_TMP/game.err" >&2
    fi
    exit 1
}

# Kills a whole process group (the game and the message-box child SDL forks), then reaps it.
e2e_kill_group() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -9 -- "-$pid" 2>/dev/null
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

# Asks a process group to end (so the X server removes its lock and socket in /tmp), then kills
# what is left after a second.
e2e_stop_group() {
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM -- "-$pid" 2>/dev/null
    for _ in $(seq 1 20); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    e2e_kill_group "$pid"
}

e2e_cleanup() {
    e2e_kill_group "$E2E_GAME_PID"
    e2e_stop_group "$E2E_WM_PID"
    e2e_stop_group "$E2E_XVFB_PID"
    E2E_GAME_PID=""
    E2E_WM_PID=""
    E2E_XVFB_PID=""
    if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then rm -rf "$E2E_TMP"; fi
    rmdir "$E2E_WORK" 2>/dev/null
    return 0
}

# Sets up the test's temporary folder, its output folder and the clean-up on exit.
e2e_init() {
    E2E_NAME=$1
    E2E_TMP="$E2E_WORK/$E2E_NAME"
    rm -rf "$E2E_TMP"
    mkdir -p "$E2E_TMP" "$E2E_OUT"
    trap e2e_cleanup EXIT
    trap 'exit 1' INT TERM
    # Every test chooses its own audio; the default would fail on a machine without sound.
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # The game keeps the player's records under XDG_DATA_HOME: never the real home's.
    export XDG_DATA_HOME="$E2E_TMP/data"
    unset SDL_VIDEODRIVER WAYLAND_DISPLAY
    # The player's files of every run go into the test's own folder, never the real home's.
    export XDG_CONFIG_HOME="$E2E_TMP/config" XDG_DATA_HOME="$E2E_TMP/data"
}

# Starts Xvfb on a display number it picks itself (-displayfd), so tests can run side by side.
e2e_start_xvfb() {
    local size=${1:-1024x768x24}
    local fd_file="$E2E_TMP/display"
    setsid Xvfb -displayfd 3 -screen 0 "$size" -nolisten tcp -noreset 3>"$fd_file" \
        >"$E2E_TMP/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 1 100); do
        if [ -s "$fd_file" ]; then break; fi
        sleep 0.05
    done
    [ -s "$fd_file" ] || e2e_fail "Xvfb did not start"
    DISPLAY=":$(head -n1 "$fd_file" | tr -d '[:space:]')"
    export DISPLAY
    for _ in $(seq 1 100); do
        if xdpyinfo >/dev/null 2>&1; then
            e2e_log "Xvfb on $DISPLAY"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "Xvfb on $DISPLAY does not answer"
}

# A window manager, for full screen and for closing the window the way a player does.
e2e_start_wm() {
    setsid openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 &
    E2E_WM_PID=$!
    for _ in $(seq 1 100); do
        if wmctrl -m >/dev/null 2>&1; then return 0; fi
        sleep 0.05
    done
    e2e_fail "the window manager did not start"
}

# Copies the game directory, so a test can break files without touching the build.
e2e_copy_game() {
    E2E_GAME_RUN_DIR="$E2E_TMP/game"
    cp -r "$GAME_DIR" "$E2E_GAME_RUN_DIR"
}

# Starts the game from its directory (the copy when there is one) in a process group of its own.
# Extra arguments are environment assignments for the game only.
e2e_start_game() {
    local dir=${E2E_GAME_RUN_DIR:-$GAME_DIR}
    [ -x "$dir/valdrim" ] || e2e_fail "no game at $dir/valdrim"
    e2e_start_in "$dir" env "$@" ./valdrim
}

# Starts a command from the folder DIR in a process group of its own: `e2e_start_in DIR CMD...`.
e2e_start_in() {
    local dir=$1
    shift
    (cd "$dir" && exec setsid "$@" >"$E2E_TMP/game.out" 2>"$E2E_TMP/game.err") &
    E2E_GAME_PID=$!
    E2E_GAME_STATUS=""
}

# Prints the id of the first window whose xwininfo tree line matches the pattern.
e2e_window_id() {
    xwininfo -root -tree 2>/dev/null | grep -E -- "$1" | head -n1 | awk '{print $1}'
}

e2e_viewable() { xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# Waits for a viewable window matching the pattern and prints its id.
e2e_wait_window() {
    local pattern=$1 timeout_s=${2:-10}
    local tries=$((timeout_s * 20)) w
    for _ in $(seq 1 "$tries"); do
        w=$(e2e_window_id "$pattern")
        if [ -n "$w" ] && e2e_viewable "$w"; then
            echo "$w"
            return 0
        fi
        e2e_game_running || return 1
        sleep 0.05
    done
    return 1
}

# Answers the start-up question: Return is Yes (full screen), Escape is No (a window).
e2e_answer_box() {
    local key=$1 box
    box=$(e2e_wait_window '"Screen settings"' 10) || e2e_fail "no start-up question appeared"
    e2e_log "start-up question $box, answering $key"
    xdotool key --window "$box" "$key"
}

# Waits until the game window exists and keeps the same id for half a second (SDL may replace
# its first window while it picks a renderer). Sets E2E_WINDOW.
e2e_wait_game_window() {
    local timeout_s=${1:-10} deadline w previous=""
    deadline=$(($(date +%s) + timeout_s))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        w=$(e2e_window_id "$E2E_GAME_WINDOW")
        if [ -n "$w" ] && [ "$w" = "$previous" ] && e2e_viewable "$w"; then
            E2E_WINDOW=$w
            e2e_log "game window $w"
            return 0
        fi
        e2e_game_running || e2e_fail "the game ended before its window was ready"
        previous=$w
        sleep 0.5
    done
    e2e_fail "no stable game window within ${timeout_s}s"
}

# Waits until the game has presented a frame: the white frame-rate text shows in the region
# (by default the top left of the game window; loading every picture and sound can take a few
# seconds on a busy machine). Arguments: timeout in seconds, region, window id or "root".
e2e_wait_drawn() {
    local timeout_s=${1:-15} region=${2:-100x16+0+0} window=${3:-$E2E_WINDOW}
    local deadline level shot="$E2E_TMP/poll.png"
    deadline=$(($(date +%s) + timeout_s))
    while [ "$(date +%s)" -lt "$deadline" ]; do
        e2e_game_running || e2e_fail "the game ended before its first frame"
        if import -window "$window" "$shot" 2>/dev/null; then
            level=$(e2e_max_level "$shot" "$region")
            if awk -v l="$level" 'BEGIN { exit !(l > 0.95) }'; then
                e2e_log "first frame shown"
                return 0
            fi
        fi
        sleep 0.2
    done
    e2e_fail "the game showed no frame within ${timeout_s}s"
}

# Width and height of a window as "WxH".
e2e_window_size() {
    xwininfo -id "$1" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "x" h}'
}

e2e_game_running() {
    [ -n "$E2E_GAME_PID" ] && kill -0 "$E2E_GAME_PID" 2>/dev/null
}

# Holds a key long enough for a frame to see it, then leaves a gap before the next one.
e2e_press() {
    local key
    for key in "$@"; do
        xdotool keydown "$key"
        sleep 0.05
        xdotool keyup "$key"
        sleep 0.15
    done
}

# Waits for the game to end and sets E2E_GAME_STATUS; fails after the timeout.
e2e_wait_exit() {
    local timeout_s=${1:-5}
    local tries=$((timeout_s * 20))
    for _ in $(seq 1 "$tries"); do
        if ! e2e_game_running; then
            wait "$E2E_GAME_PID"
            E2E_GAME_STATUS=$?
            E2E_GAME_PID=""
            e2e_log "game ended with status $E2E_GAME_STATUS"
            return 0
        fi
        sleep 0.05
    done
    e2e_fail "the game did not end within ${timeout_s}s"
}

e2e_expect_status() {
    [ "$E2E_GAME_STATUS" = "$1" ] || e2e_fail "exit status $E2E_GAME_STATUS, expected $1"
}

# Screenshot of the whole screen, or of one window, into the output folder; prints its path.
e2e_screenshot() {
    local name=$1 window=${2:-root} path
    path="$E2E_OUT/$E2E_NAME-$name.png"
    if [ "$window" = root ]; then
        import -window root "$path" 2>/dev/null || e2e_fail "screenshot $name failed"
    else
        import -window "$window" "$path" 2>/dev/null || e2e_fail "screenshot $name failed"
    fi
    echo "$path"
}

# Brightest value of a picture, or of the region WxH+X+Y of it, from 0 to 1.
e2e_max_level() {
    local path=$1 region=${2:-}
    if [ -n "$region" ]; then
        "$CONVERT" "$path" -crop "$region" +repage -colorspace Gray -format '%[fx:maxima]' info:
    else
        "$CONVERT" "$path" -colorspace Gray -format '%[fx:maxima]' info:
    fi
}

e2e_expect_not_black() {
    local level
    level=$(e2e_max_level "$1" "${2:-}")
    awk -v l="$level" 'BEGIN { exit !(l > 0.05) }' ||
        e2e_fail "$(basename "$1") ${2:-} is all black (max level $level)"
}

# The frame-rate text is drawn in white at the top left of the 640x480 picture.
e2e_expect_fps_text() {
    local shot=$1 region=${2:-100x16+0+0} level
    level=$(e2e_max_level "$shot" "$region")
    awk -v l="$level" 'BEGIN { exit !(l > 0.95) }' ||
        e2e_fail "no white frame-rate text in $region of $(basename "$shot") (max level $level)"
}

e2e_expect_stderr() {
    grep -q -- "$1" "$E2E_TMP/game.err" || e2e_fail "standard error does not mention '$1'"
}

e2e_expect_stdout() {
    grep -q -- "$1" "$E2E_TMP/game.out" || e2e_fail "standard output does not mention '$1'"
}
