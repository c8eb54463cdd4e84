# Sourced by the display tests that drive the real game through its windows: clicks that the
# game must report, placed by click_point.py from the shipped descriptions. The test sets
# $window (the game's X window), $resources (the data the game reads), $points (the path of
# click_point.py) and a report_count LINE function (how often the game reported LINE).

# A press and its release a moment apart, so a busy game sees them in different frames.
# The pointer rests a moment first, since a button takes a press only once it has seen the
# pointer, and the button stays down long enough that a slow frame sees the press and the
# release apart.
click_at() {
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.35
    xdotool mouseup 1
    sleep 0.05
}

# press_until X Y REPORT: clicks the point until the game reports REPORT. A window that is
# still moving in takes no click, and on a loaded machine the game's slow frames stretch its
# animations, so each click is given three seconds to show before the next.
press_until() {
    local before
    before=$(report_count "$3")
    for _ in $(seq 30); do
        click_at "$1" "$2"
        for _ in $(seq 30); do
            [ "$(report_count "$3")" -gt "$before" ] && return 0
            sleep 0.1
        done
    done
    fail "clicking ($1,$2) never gave \"$3\""
}

point() { python3 "$points" "$@" || fail "no click point for $*"; }

# press WINDOW_FILE NAME ID: clicks widget ID of the window until the game reports the click.
press() {
    # shellcheck disable=SC2046
    press_until $(point widget "$resources" "$1" "$3") "click.$2.$3"
}
