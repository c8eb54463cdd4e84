# Sourced by the display tests that drive the real game through its windows: clicks that the
# game must report, placed by click_point.py from the shipped descriptions. The test sets
# $window (the game's X window), $resources (the data the game reads), $points (the path of
# click_point.py) and a report_count LINE function (how often the game reported LINE).

# A press and its release a moment apart, so a busy game sees them in different frames.
# The pointer comes from a pixel beside the point, so that every click brings a move the
# game sees (a pointer already there makes none, and a move made while the window was still
# moving in was ignored), and rests a moment, since a button takes a press only once it has
# seen the pointer; the button stays down long enough that a slow frame sees the press and
# the release apart.
click_at() {
    xdotool mousemove --window "$window" $(($1 - 3)) "$2"
    xdotool mousemove --window "$window" "$1" "$2"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.35
    xdotool mouseup 1
    sleep 0.05
}

# reported_more LINE COUNT: the game reported LINE more than COUNT times.
reported_more() { [ "$(report_count "$1")" -gt "$2" ]; }

# press_until X Y REPORT: clicks the point until the game reports REPORT, up to the deadline.
# until_reported LINE WHAT COMMAND...: runs the command (a click, a drag) until the game
# reports the line once more than before; fails naming WHAT. A window that is still moving
# in takes no input, and on a loaded machine the game's slow frames stretch its animations.
# Input the game took gives its report within a frame or two, so the next try waits for
# longer each time: a slow game is not given the input again while what it took is still on
# its way. Use it only for input that is harmless twice.
until_reported() {
    local line=$1 what=$2 before patience=3 end=$((SECONDS + display_deadline))
    shift 2
    before=$(report_count "$line")
    while [ "$SECONDS" -lt "$end" ]; do
        "$@"
        poll -t "$patience" reported_more "$line" "$before" && return 0
        [ "$patience" -lt 20 ] && patience=$((patience * 2))
    done
    fail "$what never gave \"$line\""
}

# press_until X Y LINE: clicks at (X, Y) until the game reports the line once more.
press_until() { until_reported "$3" "clicking ($1,$2)" click_at "$1" "$2"; }

# The name entry's OK button: accent teal when enabled (lighter under the pointer), a grey
# teal while disabled; (OK_X - 52, OK_Y - 9) lies on its face beside its label.
ok_enabled() {
    local colour
    colour=$(window_pixel $(($1 - 52)) $(($2 - 9)))
    [ "$colour" = "42,157,143" ] || [ "$colour" = "52,179,163" ]
}

# type_name NAME: types the name into the name entry (players_editbox.xml) until its OK
# button takes it. The entry takes keys only once it has slid in and given its line the
# focus, which a busy machine may take long to do: what was typed is erased and typed again,
# each time with more patience, until OK is enabled.
type_name() {
    local ok_x ok_y patience=2 end=$((SECONDS + display_deadline))
    read -r ok_x ok_y < <(point widget "$resources" players_editbox.xml 3)
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key --delay 20 --repeat 24 BackSpace
        xdotool type --delay 60 "$1"
        poll -t "$patience" ok_enabled "$ok_x" "$ok_y" && return 0
        [ "$patience" -lt 20 ] && patience=$((patience * 2))
    done
    fail "typing '$1' never enabled OK"
}

# start_game_from_build: the game started from its build folder ($build, which holds its
# Resources/), its standard error in $work/program.err; waits for its window ($window) and
# reads where it lies (wx, wy).
start_game_from_build() {
    (cd "$build" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
    wait_window
    read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}

point() { python3 "$points" "$@" || fail "no click point for $*"; }

# press WINDOW_FILE NAME ID: clicks widget ID of the window until the game reports the click.
press() {
    # shellcheck disable=SC2046
    press_until $(point widget "$resources" "$1" "$3") "click.$2.$3"
}
