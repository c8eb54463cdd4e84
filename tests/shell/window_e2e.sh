#!/usr/bin/env bash
# Runs the real game end to end, under an Xvfb server of its own.
#   window_e2e.sh SCENARIO GAME WM_CLOSE RESOURCES
# close:        the window is 1024 by 768 and shows the game's dark backdrop, its caption
#               becomes "Nonograms", and a window manager's close request ends it with status
#               148 (100500 & 255).
# fullscreen:   the user's game.xml asks for full screen on a 1600x900 desktop: the picture
#               is scaled to 1200x900 in the middle (its backdrop beside the logo), and the
#               200-pixel bands left and right of it show the edge tile, with the edge line
#               along the picture's sides.
# no_resources: started from a folder without Resources/, the game reports that game.xml
#               does not load and ends with status 255 (-1 & 255).
# no_display:   with no display at all the game says so and ends with status 108
#               (-100500 & 255) instead of running unseen.
set -u
scenario=$1
game=$(realpath "$2")
wm_close=$(realpath "$3")
resources=$(realpath "$4")

# shellcheck source=../support/display.sh
. "$(dirname "$0")/../support/display.sh"

export KAV_MESSAGEBOX=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"

# start_game FOLDER: the game started in FOLDER, its stderr in $work/game.err.
start_game() {
    (cd "$1" && exec "$game") 2>"$work/game.err" &
    program_pid=$!
}

# game_window: the game's visible window id, or a failure with what the game printed.
game_window() {
    window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared: $(cat "$work/game.err")"
}

# game_exit: waits for the game to end, sets status.
game_exit() {
    poll program_ended || fail "the game did not end: $(cat "$work/game.err")"
    wait "$program_pid"
    status=$?
    program_pid=
}

# screenshot: the whole screen into $work/screen.png.
screenshot() {
    xwd -root -silent | /usr/bin/convert xwd:- "$work/screen.png"
}

# pixel X Y: the colour of the last screenshot there as "R,G,B".
pixel() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

# pixel_passes X Y TEST: a fresh screenshot's pixel passes TEST (a function of "R,G,B").
pixel_passes() {
    screenshot
    colour=$(pixel "$1" "$2")
    "$3" "$colour"
}
# wait_pixel X Y TEST: takes screenshots until the pixel passes TEST: the game draws its
# first frame only once its data is loaded.
wait_pixel() { poll pixel_passes "$@"; }

# check_pixel X Y TEST WHAT: the pixel of the last screenshot passes TEST.
check_pixel() {
    colour=$(pixel "$1" "$2")
    "$3" "$colour" || fail "pixel ($1,$2) is '$colour', expected $4"
}

# The screens' backdrop: the dark blue-grey gradient (#2E3440 to #3B4252).
is_backdrop() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" -ge 46 ] && [ "$r" -le 59 ] && [ "$g" -ge 52 ] && [ "$g" -le 66 ] &&
        [ "$b" -ge 64 ] && [ "$b" -le 82 ] && [ "$b" -gt "$r" ]
}
is_edge_line() { [ "$1" = "110,110,110" ]; }
# The edge tile is dark grey (58) crossed by lighter stripes (65); filtering blends the two.
is_edge_tile() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" = "$g" ] && [ "$g" = "$b" ] && [ "$r" -ge 58 ] && [ "$r" -le 65 ]
}

titled_nonograms() {
    title=$(xdotool getwindowname "$window")
    [ "$title" = "Nonograms" ]
}
covers_desktop() {
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: 1600x900"
}

scenario_close() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    start_game "$work"
    game_window
    geometry=$(xdotool getwindowgeometry "$window")
    echo "$geometry" | grep -q "Geometry: 1024x768" || fail "window is not 1024x768: $geometry"
    read -r x y < <(echo "$geometry" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    # Beside the logo and the splash, from the first frame on.
    wait_pixel $((x + 100)) $((y + 384)) is_backdrop ||
        fail "the screen's left side is '$colour', expected the dark backdrop"
    # The caption comes with the first screen, once loading is done.
    poll titled_nonograms
    [ "$title" = "Nonograms" ] || fail "window title is '$title', expected 'Nonograms'"

    "$wm_close" "$window" || fail "could not send the close request"
    game_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148: $(cat "$work/game.err")"
    echo "PASS: 1024x768 window titled Nonograms, the game's backdrop, closed with status 148"
}

# whole_layout CHECK...: a fresh screenshot passes every "X Y TEST WHAT" check.
whole_layout() {
    local check x y test what
    screenshot
    for check in "$@"; do
        read -r x y test what <<<"$check"
        "$test" "$(pixel "$x" "$y")" || return 1
    done
}

scenario_fullscreen() {
    start_xvfb 1600x900
    cp -r "$resources" "$work/Resources"
    # Where the game keeps the user's settings: $XDG_DATA_HOME/<company>/<product>/game.xml.
    mkdir -p "$XDG_DATA_HOME/KavGames/Nonograms"
    cat >"$XDG_DATA_HOME/KavGames/Nonograms/game.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<game>
	<param key="fullscreen" value="true"/>
</game>
XML
    start_game "$work"
    game_window
    # The game switches to full screen once its settings are read, after the window appears.
    poll covers_desktop
    echo "$geometry" | grep -q "Geometry: 1600x900" || fail "window does not cover the desktop: $geometry"
    echo "$geometry" | grep -q "Position: 0,0" || fail "window is not at the desktop's corner: $geometry"

    # 900/768 scales the picture to 1200 pixels, 200 to each side of it; the edge line is
    # 3 picture pixels (3.5 on screen) just outside the picture's sides.
    local checks=(
        "300 450 is_backdrop the dark backdrop (inside the picture's left side)"
        "1210 450 is_backdrop the dark backdrop (inside the picture's right side)"
    )
    for x in 5 100 190 1410 1500 1594; do
        for y in 5 450 894; do
            checks+=("$x $y is_edge_tile the edge tile's grey (58 to 65) in a band")
        done
    done
    for y in 5 450 894; do
        checks+=("198 $y is_edge_line 110,110,110 (the edge line left of the picture)")
        checks+=("1401 $y is_edge_line 110,110,110 (the edge line right of the picture)")
    done
    # Screenshots until one shows the whole layout (a loaded machine may show the switch to
    # full screen or a frame on its way), then each check on it, failing on the first miss.
    local check x y test what
    poll whole_layout "${checks[@]}"
    for check in "${checks[@]}"; do
        read -r x y test what <<<"$check"
        check_pixel "$x" "$y" "$test" "$what"
    done

    "$wm_close" "$window" || fail "could not send the close request"
    game_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148: $(cat "$work/game.err")"
    echo "PASS: full screen from the user's game.xml, edge tile and line in the letterbox bands"
}

scenario_no_resources() {
    start_xvfb 1280x1024
    mkdir "$work/empty"
    start_game "$work/empty"
    game_exit
    [ "$status" -eq 255 ] || fail "exit status $status, expected 255: $(cat "$work/game.err")"
    grep -qF 'game.xml: Ошибка загрузки "game.xml".' "$work/game.err" ||
        fail "no load error for game.xml on stderr: $(cat "$work/game.err")"
    echo "PASS: without Resources/ the load error of game.xml, status 255"
}

scenario_no_display() {
    unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
    # No Wayland socket to find by its default name either.
    mkdir -m 700 "$work/runtime"
    export XDG_RUNTIME_DIR="$work/runtime"
    cp -r "$resources" "$work/Resources"
    start_game "$work"
    game_exit
    [ "$status" -eq 108 ] || fail "exit status $status, expected 108: $(cat "$work/game.err")"
    grep -qF "No display to open the game's window on" "$work/game.err" ||
        fail "no message about the missing display on stderr: $(cat "$work/game.err")"
    echo "PASS: without a display a message and status 108"
}

case "$scenario" in
close | fullscreen | no_resources | no_display) "scenario_$scenario" ;;
*) fail "unknown scenario (close, fullscreen, no_resources, no_display)" ;;
esac
