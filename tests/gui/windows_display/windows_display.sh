#!/usr/bin/env bash
# Drives the window display program under Xvfb with KAV_REPORT=stderr: clicks the base
# window's button, takes a screenshot while the confirm dialog slides in from the top and
# one at rest, clicks where a base button lies under the dialog, clicks "yes", and checks the
# manager's reports: the base click, the dialog's open, no base click while it is open, the
# yes click and the dialog's close.
set -u
program=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")
data=$(realpath "$4")

# shellcheck source=../../support/display.sh
. "$(dirname "$0")/../../support/display.sh"

start_xvfb 1280x1024

cp -r "$resources" "$work/Resources"
mkdir -p "$work/Resources/test"
cp "$data/windows_display.xml" "$data/base.xml" "$data/dialog.xml" "$work/Resources/test/"
cd "$work"
export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
"$program" 2>"$work/program.err" &
program_pid=$!

window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window appeared"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

move() { xdotool mousemove "$((wx + $1))" "$((wy + $2))"; sleep 0.15; }
click() { move "$(($1 - 4))" "$2"; move "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15; }
pixel() { /usr/bin/convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1; }
shot() { xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" +repage "$1"; }
paper="(246,241,231)"

# The dialog's panel (520 by 300, centred at rest) is high up while it slides in from the
# top, in the middle at rest. Screenshots are polled rather than timed, so a slow machine
# only takes longer: the slide lasts 4 s, several shots fall inside it.
is_paper() { echo "$1" | grep -q "$paper"; }
# At rest the panel spans y 234 to 534: paper anywhere above that means it is still on its
# way down. Several heights, so a slow machine whose screenshots are far apart still sees it.
sliding_seen() {
    local y
    for y in 20 60 100 140 180 210; do
        is_paper "$(pixel "$1" 512 "$y")" && return 0
    done
    return 1
}
at_rest() {
    is_paper "$(pixel "$1" 512 300)" && ! is_paper "$(pixel "$1" 512 210)" &&
        ! is_paper "$(pixel "$1" 512 60)"
}
# shot_shows TEST NAME: a fresh screenshot passes TEST.
shot_shows() {
    shot "$work/$2.png"
    "$1" "$work/$2.png"
}
# wait_for_shot TEST NAME: screenshots until TEST holds for one.
wait_for_shot() { poll shot_shows "$1" "$2"; }
reported() { grep -qx "$1" "$work/program.err"; }
# base_clicked: the game reported the click on the base window's first button; else the
# button is clicked once more, with a little more patience each time (a slow program must
# not get a second click while the first is on its way: it would count as a click on the
# base window under the dialog).
patience=2
base_clicked() {
    reported "click.Base.1" && return 0
    click 212 384
    poll -t "$patience" reported "click.Base.1" && return 0
    [ "$patience" -lt 20 ] && patience=$((patience * 2))
    return 1
}

# The base window's first button, at (212, 384), once the base window stands: the dialog
# starts sliding.
poll reported "open.Base" || fail "the base window never opened"
poll base_clicked || fail "the base window's first button took no click"
wait_for_shot sliding_seen sliding || fail "the dialog was never seen high up and sliding"
wait_for_shot at_rest rest || fail "the dialog never came to rest in the middle"
[ -n "${KAV_WINDOWS_SCREENSHOTS:-}" ] && cp "$work/sliding.png" "$work/rest.png" "$KAV_WINDOWS_SCREENSHOTS"

# Where the base window's second button lies, under the dialog; then the dialog's "yes".
click 512 384
click 412 464
# The hide takes as long as the show: wait for its report.
poll reported "close.Dialog"

"$wm_close" "$window" || fail "could not send the close request"
wait_exit

reports=$(grep -E '^(open|close|click)\.' "$work/program.err" | tr '\n' ' ')
expected_order="open.Base click.Base.1 open.Dialog .*click.Dialog.3 close.Dialog"
echo "$reports" | grep -Eq "$expected_order" || fail "reports out of order: $reports"
[ "$(echo "$reports" | grep -o 'click\.Base\.[0-9]*' | wc -l)" -eq 1 ] ||
    fail "the base window was clicked while the dialog was open: $reports"
echo "PASS: $reports"
