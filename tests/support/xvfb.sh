# Sourced by the display tests: start_xvfb WIDTHxHEIGHT starts an Xvfb server of that size
# and sets DISPLAY and xvfb_pid. Xvfb picks a free display number itself and writes it once
# it accepts clients, so tests that run at the same time never share a server. Needs $work.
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
    echo "FAIL: no Xvfb display could be started" >&2
    cat "$work/xvfb.log" >&2
    exit 1
}
