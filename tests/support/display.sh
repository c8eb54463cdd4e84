# Sourced by the display tests, first thing after reading their arguments: a scratch folder
# $work removed at exit together with the program under test ($program_pid) and the X server
# ($xvfb_pid), fail, start_xvfb, the waits (poll, wait_window, wait_exit) and window_pixel.
#
# A display test waits for what it checks (a report line, a pixel, a file) and never decides
# on a fixed sleep: build farms are busy, and a busy machine may run the game twenty times
# slower than a quiet one. Every wait ends as soon as its condition holds, so the generous
# deadline costs a passing run nothing.
display_deadline=${KAV_DISPLAY_DEADLINE:-120}

# Mesa's software rasteriser starts a thread per core for every game: several display tests
# beside a build would then fight over every core. Two are plenty for a 1024 by 768 window.
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}

# fail MESSAGE: says why (and the end of the program's stderr, when there is one) and stops.
fail() {
    echo "FAIL${scenario:+ ($scenario)}: $*" >&2
    [ -f "${work:-}/program.err" ] && tail -n 20 "$work/program.err" >&2
    exit 1
}

work=$(mktemp -d)
cleanup() {
    [ -n "${program_pid:-}" ] && kill -9 "$program_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# start_xvfb WIDTHxHEIGHT: an Xvfb server of that size; sets DISPLAY and xvfb_pid. Xvfb
# picks a free display number itself and writes it once it accepts clients, so tests that
# run at the same time never share a server.
start_xvfb() {
    local number_file="$work/xvfb.display"
    : >"$number_file"
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$number_file" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    poll xvfb_answered
    if [ -s "$number_file" ]; then
        export DISPLAY=":$(head -n 1 "$number_file")"
        return 0
    fi
    cat "$work/xvfb.log" >&2
    fail "no Xvfb display could be started"
}
# The server wrote its display number, or it has ended (and never will).
xvfb_answered() { [ -s "$work/xvfb.display" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; }

# poll [-t SECONDS] COMMAND...: runs the command every tenth of a second until it succeeds
# (status 0) or the deadline (display_deadline, or SECONDS) has passed (status 1).
poll() {
    local seconds=$display_deadline
    if [ "$1" = "-t" ]; then
        seconds=$2
        shift 2
    fi
    local end=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# program_running: the program under test has not ended.
program_running() { [ -n "${program_pid:-}" ] && kill -0 "$program_pid" 2>/dev/null; }
program_ended() { ! program_running; }

# wait_window: the program's visible window, in $window; fails when none appears.
wait_window() {
    window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" \
        2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
}

# wait_exit: waits for the program to end and sets $status; fails when it does not end.
wait_exit() {
    poll program_ended || fail "the program did not end"
    wait "$program_pid"
    status=$?
    program_pid=
}

# window_pixel X Y: the colour of that point of the program's window ($window) now, as
# "R,G,B", from a fresh screenshot.
window_pixel() {
    local wx wy
    read -r wx wy < <(xdotool getwindowgeometry "$window" |
        awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        tail -n 1 | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}
