# Shell pieces the game benches share: a process's CPU share, answering the start-up question and
# playing a battle with a key masher.
# Sourced by the bench scripts; needs xwininfo and xdotool on the bench's DISPLAY.

# User + system ticks of process $1, all its threads.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# CPU share of one core used by process $1 over $2 seconds, one decimal.
cpu_share() {
    local a b
    a=$(cpu_ticks "$1"); sleep "$2"; b=$(cpu_ticks "$1")
    awk -v a="$a" -v b="$b" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN {printf "%.1f", (b - a) / hz / s * 100}'
}

# Waits for the start-up question's box (up to $1 tries, $2 seconds apart) and answers it with
# Escape (a window). Answers nothing when no box shows.
answer_question() {
    local tries=${1:-50} pause=${2:-0.1} box=""
    for _ in $(seq "$tries"); do
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Screen settings"/ {print $1; exit}')
        [ -n "$box" ] && xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && break
        box=""
        sleep "$pause"
    done
    [ -z "$box" ] || xdotool key --window "$box" Escape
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
