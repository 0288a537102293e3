# Shell pieces the game benches share: a screen with a window manager, a process's CPU share,
# answering the start-up question and playing a battle with a key masher.
# Sourced by the bench scripts; needs Xvfb, openbox, xwininfo and xdotool.

# Starts Xvfb at $1 (WxHxD) with a black root and openbox on it, as a player's desktop would have
# a window manager; exports DISPLAY. Their process ids go to `screen_pids` for stop_screen.
# -noreset: a desktop always has clients, so its X server never resets; Xvfb does when the last
# client leaves, and the start-up question's box is just that.
start_screen() {
    local fd_file
    fd_file=$(mktemp)
    setsid Xvfb -displayfd 3 -screen 0 "$1" -br -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
    screen_pids=$!
    for _ in $(seq 100); do [ -s "$fd_file" ] && break; sleep 0.05; done
    export DISPLAY=":$(head -n1 "$fd_file" | tr -d '[:space:]')"
    rm -f "$fd_file"
    setsid openbox --sm-disable >/dev/null 2>&1 &
    screen_pids="$! $screen_pids"
    for _ in $(seq 100); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.05; done
}
stop_screen() {
    local p
    for p in ${screen_pids:-}; do kill -- "-$p" 2>/dev/null || kill "$p" 2>/dev/null || true; done
    screen_pids=""
}

# User + system ticks of process $1, all its threads.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU share of one core used by process $1 over $2 seconds, one decimal.
cpu_share() {
    local a b
    a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
    awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) / hz / s * 100}'
}

# Peak resident memory of process $1 in MiB, one decimal.
peak_mib() { awk '/VmHWM/ {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }

# The load average over the last minute.
load_now() { cut -d' ' -f1 /proc/loadavg; }

# The median of the numbers on standard input, one per line ("-" when there are none).
median() { sort -g | awk '{v[n++] = $1} END {if (!n) print "-"; else printf "%.2f\n", n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2}'; }

# Waits for the start-up question's box (up to $1 tries, $2 seconds apart) and answers it with
# key $3: Escape (a window, the default) or Return (full screen). Answers nothing when no box
# shows.
answer_question() {
    local tries=${1:-50} pause=${2:-0.1} key=${3:-Escape} box=""
    for _ in $(seq "$tries"); do
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Screen settings"/ {print $1; exit}')
        [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && break
        box=""
        sleep "$pause"
    done
    [ -z "$box" ] || xdotool key --window "$box" "$key"
}

# Presses key $1 as a player would.
hold() { xdotool keydown "$1"; sleep 0.06; xdotool keyup "$1"; sleep 0.12; }

# From the title, starts a normal battle of the first stage and types a command letter every
# 0.18 s for $1 seconds in the background; the masher's process id goes to `masher`. One xdotool
# process types it all: starting two processes per key, as `hold` does, loaded the 2-core machine
# enough to show in the game's frame times.
start_battle_with_masher() {
    local letters=(q w e a s d z x c f) mash=() key
    hold space; sleep 1.2; hold f; sleep 1.5
    for _ in $(seq $(($1 * 100 / 18))); do
        key=${letters[RANDOM % ${#letters[@]}]}
        mash+=(keydown "$key" sleep 0.06 keyup "$key" sleep 0.12)
    done
    xdotool "${mash[@]}" &
    masher=$!
}
