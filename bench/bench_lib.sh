# Shell pieces the game benches share: a process's CPU share and answering the start-up question.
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
