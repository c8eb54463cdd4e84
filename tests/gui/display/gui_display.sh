#!/usr/bin/env bash
# Drives the widget display program under Xvfb: clicks the check box, drags the slider's
# runner, clicks into the line box and types "Ann%s", takes a screenshot that must show the
# checked frame, closes the window and checks the state the program prints.
set -u
program=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")
description=$(realpath "$4")

# shellcheck source=../../support/display.sh
. "$(dirname "$0")/../../support/display.sh"

start_xvfb 1280x1024

cp -r "$resources" "$work/Resources"
mkdir -p "$work/Resources/test"
cp "$description" "$work/Resources/test/gui_display.xml"
cd "$work"
export KAV_MESSAGEBOX=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
"$program" >"$work/state.out" 2>"$work/program.err" &
program_pid=$!

window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/program.err")"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

# Positions in the window, as the test description places the widgets.
move() { xdotool mousemove "$((wx + $1))" "$((wy + $2))"; sleep 0.15; }
click() { move "$1" "$2"; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.15; }

pixel() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- | tail -n 1
}
# box_shows COLOUR: the check box's frame (where the check mark is drawn) shows the colour,
# "(r,g,b)".
box_shows() { pixel 332 302 | grep -qF "$1"; }

# The check box at (340, 310), once drawn (the empty box is paper).
poll box_shows "(246,241,231)" || fail "the check box was never drawn: $(pixel 332 302)"
move 330 310
click 340 310
# The slider's bar is 240 wide at (512, 400) with a 24-pixel runner: the track runs from
# 404 to 620. Drag the runner from value 0 to x 566, three quarters along.
move 400 400
move 404 400
xdotool mousedown 1
sleep 0.1
for x in 430 470 510 540 566; do move "$x" 400; done
xdotool mouseup 1
sleep 0.15
# The line box at (512, 500).
click 512 500
xdotool type --delay 80 'Ann%s'
# The check mark frame is the accent colour where the empty box is paper.
poll box_shows "(42,157,143)"

shot="$work/screen.png"
xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" "$shot"
[ -n "${KAV_GUI_SCREENSHOT:-}" ] && cp "$shot" "$KAV_GUI_SCREENSHOT"
# The check mark frame is the accent colour where the empty box is paper.
mark=$(pixel 332 302)
echo "$mark" | grep -q "(42,157,143)" || fail "the check box shows no check mark: $mark"

"$wm_close" "$window" || fail "could not send the close request"
wait_exit
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.err")"

state=$(cat "$work/state.out")
echo "$state"
grep -qx "checked=1" <<<"$state" || fail "the check box is not checked"
grep -qx "text=Ann%s" <<<"$state" || fail "the line box does not hold Ann%s verbatim"
value=$(sed -n 's/^slider=//p' <<<"$state")
awk -v v="$value" 'BEGIN { exit !(v > 0.70 && v < 0.80) }' || fail "slider value $value, expected near 0.75"
echo "PASS: check box checked, slider at $value, line box text Ann%s"
