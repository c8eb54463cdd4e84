#!/usr/bin/env bash
# Runs the real game under Xvfb: the window is 1024 by 768, the cleared screen is dark grey
# (68,68,68), and a window manager's close request ends it with status 148 (100500 & 255).
set -u
game=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && break 2
        sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=
done
[ -n "${xvfb_pid:-}" ] || fail "no Xvfb display could be started"

cp -r "$resources" "$work/Resources"
cd "$work"
export KAV_MESSAGEBOX=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
"$game" 2>"$work/game.err" &
game_pid=$!

window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/game.err")"

geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 1024x768" || fail "window is not 1024x768: $geometry"

sleep 1
title=$(xdotool getwindowname "$window")
[ "$title" = "Nonograms" ] || fail "window title is '$title', expected 'Nonograms'"
read -r x y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
pixel=$(xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((x + 512))+$((y + 384))" -depth 8 txt:- | tail -n 1)
echo "$pixel" | grep -q "(68,68,68)" || fail "screen centre is not 68,68,68: $pixel"

"$wm_close" "$window" || fail "could not send the close request"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after the close request"
wait "$game_pid"
status=$?
game_pid=
[ "$status" -eq 148 ] || fail "exit status $status, expected 148: $(cat "$work/game.err")"
echo "PASS: 1024x768 window titled Nonograms, grey screen, closed with status 148"
