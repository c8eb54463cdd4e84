# Sourced by the display tests, first thing after reading their arguments: a scratch folder
# $work removed at exit together with the program under test ($program_pid) and the X server
# ($xvfb_pid), fail, and start_xvfb.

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
    for _ in $(seq 100); do
        if [ -s "$number_file" ]; then
            export DISPLAY=":$(head -n 1 "$number_file")"
            return 0
        fi
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/xvfb.log" >&2
    fail "no Xvfb display could be started"
}
