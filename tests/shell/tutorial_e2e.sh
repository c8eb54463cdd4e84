#!/usr/bin/env bash
# Plays the lessons in the real game, under an Xvfb server of its own, with real X input.
#   tutorial_e2e.sh SCENARIO GAME WM_CLOSE RESOURCES
# lessons: a new player opens pack 1, level 1 and is offered the lessons; yes lists them,
#          the card and level 1 start the first lesson. Each step is followed as it asks
#          (in each lesson one cross the step does not want is taken back while the panel's
#          edge flashes, and the level's money stays as it was), the three lessons end through
#          their finish windows, the last one's Next starts level 1 without the question, and
#          after the close players.xml holds each lesson with 3 stars and the passed tutorial.
# hurried: the lessons played in a hurry: a line across the blocked side column in the
#          frame's first step is taken back with the flash (the frame is not won early),
#          Next at once in the stairs' first step still leaves its scripted fill of the
#          bottom row standing, drags the next steps do not want are taken back without
#          changing the money, and the last lesson leads to level 1 without the question.
# skip:    Skip on the first step fades to the first level of pack 1, which starts without
#          asking about the lessons again.
# Screenshots of the steps are kept in $KAV_TUTORIAL_SHOTS when it names a folder.
set -u
scenario=$1
game=$(realpath "$2")
wm_close=$(realpath "$3")
resources=$(realpath "$4")

# shellcheck source=../support/display.sh
. "$(dirname "$0")/../support/display.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
players_file="$XDG_DATA_HOME/KavGames/Nonograms/players.xml"

start_game() {
    cp -r "$resources" "$work/Resources"
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
}

# wait_report TEXT [SECONDS]: waits until the game has reported that line (after the lines
# already consumed), then consumes everything up to it, so reports are met in order.
consumed=0
wait_report() {
    local line
    for _ in $(seq $((${2:-20} * 10))); do
        line=$(tail -n +$((consumed + 1)) "$work/program.err" | grep -n -x -F -m 1 "$1" | cut -d: -f1)
        if [ -n "$line" ]; then
            consumed=$((consumed + line))
            return 0
        fi
        kill -0 "$program_pid" 2>/dev/null || fail "the game ended while waiting for $1"
        sleep 0.1
    done
    [ -n "${KAV_TUTORIAL_SHOTS:-}" ] && screenshot failure
    fail "no report '$1'"
}
# poll_report LINE TENTHS: whether the line is reported (after those consumed) within TENTHS / 10 s.
poll_report() {
    for _ in $(seq "$2"); do
        tail -n +$((consumed + 1)) "$work/program.err" | grep -q -x -F "$1" && return 0
        sleep 0.1
    done
    return 1
}
report_count() { grep -c -x -F "$1" "$work/program.err"; }
# click_until X Y LINE: clicks until the game reports the line once more than before: a window
# still coming in swallows clicks, and a loaded machine may take a while to draw it.
click_until() {
    local wanted=$(($(report_count "$3") + 1)) _try _tenth
    for _try in 1 2 3 4 5 6; do
        click "$1" "$2"
        for _tenth in $(seq 30); do
            [ "$(report_count "$3")" -ge "$wanted" ] && return 0
            sleep 0.1
        done
    done
    fail "clicking ($1,$2) never gave '$3'"
}

# Input in the game's own pixels (the window is 1024 by 768).
move() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }
click() {
    move "$1" "$2"
    xdotool mousedown "${3:-1}"
    sleep 0.2
    xdotool mouseup "${3:-1}"
    sleep 0.15
}
# drag X1 Y1 X2 Y2 [BUTTON]: pressed at the first point, moved in steps, released at the last.
drag() {
    local button=${5:-1} i
    move "$1" "$2"
    xdotool mousedown "$button"
    sleep 0.2
    for i in 1 2 3 4; do
        move $(($1 + ($3 - $1) * i / 4)) $(($2 + ($4 - $2) * i / 4))
    done
    sleep 0.2
    xdotool mouseup "$button"
    sleep 0.3
}

# The lessons' boards are 5 by 5 and laid out alike: the centres of the cells of lesson 001
# from its level file, row by row.
mapfile -t cell_centres < <("$(dirname "$0")/../support/click_point.py" cells "$resources" \
    tutorial01/001.xml)
[ "${#cell_centres[@]}" -eq 25 ] || fail "no 5 by 5 board in tutorial01/001.xml"
cell_x() { local c=(${cell_centres[$1]}); echo "${c[0]}"; }
cell_y() { local c=(${cell_centres[$((5 * $1))]}); echo "${c[1]}"; }
click_cell() { click "$(cell_x "$1")" "$(cell_y "$2")" "${3:-1}"; }
drag_cells() { drag "$(cell_x "$1")" "$(cell_y "$2")" "$(cell_x "$3")" "$(cell_y "$4")" "${5:-1}"; }

screenshot() {
    read -r window_x window_y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$window_x+$window_y" +repage "$work/screen.png"
    if [ -n "${KAV_TUTORIAL_SHOTS:-}" ] && [ -n "${1:-}" ]; then
        mkdir -p "$KAV_TUTORIAL_SHOTS"
        cp "$work/screen.png" "$KAV_TUTORIAL_SHOTS/$1.png"
    fi
}
pixel() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}
# The error colour (#E76F51), also while it fades in or out over the blue-grey backdrop:
# red well above green and blue, which the backdrop never has.
is_error_colour() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" -ge $((g + 25)) ] && [ "$r" -ge $((b + 25)) ]
}
# The cross mark's red (#C0504D), where its two strokes meet in the cell's centre.
is_paper() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" -ge 235 ] && [ "$g" -ge 230 ] && [ "$b" -ge 215 ]
}
is_cross() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" -ge 150 ] && [ "$g" -le 140 ] && [ "$b" -le 140 ]
}

# error_flashes: after the input just given, the panel's edge shows the error colour (the
# flash lasts 0.6 s): raw captures as fast as the server gives them, looked at afterwards.
error_flashes() {
    local shot flashed=1
    for shot in $(seq 12); do
        xwd -root -silent >"$work/flash_$shot.xwd"
    done
    for shot in $(seq 12); do
        /usr/bin/convert "xwd:$work/flash_$shot.xwd" -crop "1024x768+$window_x+$window_y" +repage "$work/screen.png"
        if is_error_colour "$(pixel 432 589)" || is_error_colour "$(pixel 127 668)"; then
            flashed=0
            [ -n "${KAV_TUTORIAL_SHOTS:-}" ] && cp "$work/screen.png" "$KAV_TUTORIAL_SHOTS/error_flash.png"
            break
        fi
    done
    rm -f "$work"/flash_*.xwd
    return "$flashed"
}
# wrong_cross COLUMN ROW: a cross on a filled cell is taken back with the flash, and with the
# pointer off the board (no highlight over the cell) the cell shows no cross.
wrong_cross() {
    move "$(cell_x "$1")" "$(cell_y "$2")"
    xdotool mousedown 3
    sleep 0.3
    xdotool mouseup 3
    error_flashes || fail "no error colour at the panel's edge after the cross on $1 $2"
    move 800 560
    for _ in $(seq 30); do
        screenshot
        is_cross "$(pixel "$(cell_x "$1")" "$(cell_y "$2")")" || return 0
        sleep 0.1
    done
    fail "the cross stayed on cell $1 $2: $(pixel "$(cell_x "$1")" "$(cell_y "$2")")"
}
# cross_inner_rows: the frame's nine inner cells crossed out row by row, the rows again (their
# crossed cells open nothing) when a loaded machine lost a drag, until the next step shows.
cross_inner_rows() {
    local row
    for _ in 1 2 3; do
        for row in 1 2 3; do
            drag_cells 1 "$row" 3 "$row" 3
        done
        poll_report "open.Tutorial_002_03" 50 && return 0
    done
    fail "the inner cells never led to the frame's last step"
}
# drop_selection: the other button pressed in the middle of a drag drops the selection.
drop_selection() {
    move "$(cell_x 0)" "$(cell_y 3)"
    xdotool mousedown 1
    sleep 0.1
    move "$(cell_x 2)" "$(cell_y 3)"
    xdotool mousedown 3
    sleep 0.1
    xdotool mouseup 3
    xdotool mouseup 1
}
# money_shot FILE: the puzzle screen's money counter once it has settled (two captures alike).
money_shot() {
    local previous="$work/money_previous.png"
    for _ in $(seq 30); do
        screenshot
        /usr/bin/convert "$work/screen.png" -crop 90x44+883+469 +repage "$1"
        [ -f "$previous" ] && /usr/bin/compare -metric AE "$1" "$previous" null: 2>/dev/null && break
        cp "$1" "$previous"
        sleep 0.2
    done
    rm -f "$previous"
}
same_money() {
    /usr/bin/compare -metric AE "$1" "$2" null: 2>/dev/null ||
        fail "the money counter changed by a move the lesson took back"
}
is_filled() {
    local r g b
    IFS=, read -r r g b <<<"$1"
    [ -n "$r" ] && [ "$r" -le 80 ] && [ "$g" -le 80 ] && [ "$b" -le 100 ]
}
# level_one_without_question: the first level of pack 1 starts with its intro, unasked.
level_one_without_question() {
    local asked
    asked=$(report_count "open.GP_Tutorial_Question")
    wait_report "open.GP_Start" 30
    local r g b
    for _ in $(seq 50); do
        screenshot "level_one_$scenario"
        IFS=, read -r r g b <<<"$(pixel 512 384)"
        [ -n "$r" ] && [ $((r + g + b)) -ge 300 ] && break # the fade has lifted
        sleep 0.1
    done
    [ "$(report_count "open.GP_Tutorial_Question")" -eq "$asked" ] ||
        fail "the first level asked about the lessons again"
}

# close_game: the window manager's close request; the game ends with status 148.
close_game() {
    "$wm_close" "$window" || fail "could not send the close request"
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the game did not end"
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
}

# A new player: Play, a name, OK; then pack 1 and its level 1.
new_player_to_first_level() {
    wait_report "open.Title" 30
    click_until 512 400 "click.Title.1"
    wait_report "open.Players_EditBox"
    # Typed once the entry has come to rest, again while OK stays without a name.
    for _ in $(seq 50); do
        screenshot
        is_paper "$(pixel 270 520)" && break
        sleep 0.1
    done
    local typed=0
    for _ in 1 2 3; do
        xdotool type --delay 60 "Ann"
        click 412 474
        if poll_report "open.Packs" 30; then
            typed=1
            break
        fi
        xdotool key --repeat 10 BackSpace
    done
    [ "$typed" -eq 1 ] || fail "the name was never taken"
    wait_report "open.Packs"
    click_until 268 323 "open.Levels"
    wait_report "open.Levels"
    click_until 272 280 "open.GP_Tutorial_Question"
    wait_report "open.GP_Tutorial_Question"
}

lessons_from_the_question() {
    click_until 412 464 "click.GP_Tutorial_Question.3"
    wait_report "open.Tutorial"
    sleep 0.8
    screenshot tutorial_list
    click_until 512 400 "open.Levels"
    wait_report "open.Levels"
    click_until 272 280 "open.Tutorial_001_01"
    wait_report "open.Tutorial_001_01"
    sleep 0.5
}

# dismiss_trophies: a trophy won on the way (the first hint, the lessons passed) shows its
# award over everything; its button closes it.
dismiss_trophies() {
    local shown closed
    for _ in $(seq 5); do
        shown=$(grep -c -x -F "open.Trophy_Get" "$work/program.err")
        closed=$(grep -c -x -F "close.Trophy_Get" "$work/program.err")
        [ "$shown" -gt "$closed" ] || return 0
        click_until 512 524 "close.Trophy_Get"
    done
}

# finish_lesson STEM: the lesson's finish window (which waits behind a trophy's award) and
# its Next.
finish_lesson() {
    for _ in $(seq 40); do
        tail -n +$((consumed + 1)) "$work/program.err" | grep -q -x -F "open.Tutorial_Finish" && break
        dismiss_trophies
        sleep 0.5
    done
    wait_report "open.Tutorial_Finish" 5
    sleep 1.5
    dismiss_trophies
    screenshot "finish_$1"
    click_until 692 599 "click.Tutorial_Finish.1"
}

scenario_lessons() {
    start_xvfb 1280x1024
    start_game
    new_player_to_first_level
    lessons_from_the_question
    screenshot step_001_01
    click_until 632 710 "click.Tutorial_001_01.4"
    wait_report "open.Tutorial_001_02"
    sleep 0.5
    screenshot step_001_02

    # A cross on the middle cell is not what the step asks for: taken back, the edge flashes.
    money_shot "$work/money_before.png"
    wrong_cross 2 2
    screenshot after_undo
    money_shot "$work/money_after.png"
    same_money "$work/money_before.png" "$work/money_after.png"

    drag_cells 0 2 4 2
    wait_report "open.Tutorial_001_03"
    sleep 0.4
    screenshot step_001_03
    drag_cells 2 0 2 1
    drag_cells 2 3 2 4
    finish_lesson 001

    wait_report "open.Tutorial_002_01" 20
    sleep 0.5
    screenshot step_002_01
    drag_cells 0 0 4 0
    drag_cells 0 4 4 4
    wait_report "open.Tutorial_002_02"
    sleep 0.4
    screenshot step_002_02
    cross_inner_rows
    wait_report "open.Tutorial_002_03"
    sleep 0.4
    screenshot step_002_03
    money_shot "$work/money_before.png"
    wrong_cross 0 1
    money_shot "$work/money_after.png"
    same_money "$work/money_before.png" "$work/money_after.png"
    drag_cells 0 1 0 3
    drag_cells 4 1 4 3
    finish_lesson 002

    wait_report "open.Tutorial_003_01" 20
    sleep 2.5 # the scripted fill of the bottom row
    screenshot step_003_01
    click_until 632 710 "click.Tutorial_003_01.4"
    wait_report "open.Tutorial_003_02"
    sleep 0.4
    screenshot step_003_02
    drop_selection
    wait_report "open.Tutorial_003_03"
    sleep 0.4
    screenshot step_003_03
    click_until 928 290 "open.Tutorial_003_04"
    wait_report "open.Tutorial_003_04" 20
    sleep 1
    screenshot step_003_04
    dismiss_trophies
    wrong_cross 0 0
    local row column
    for row in 0 1 2 3; do
        for column in $(seq 0 "$row"); do
            click_cell "$column" "$row"
        done
    done
    finish_lesson 003
    level_one_without_question

    close_game
    [ -f "$players_file" ] || fail "no players.xml"
    grep -q 'passed_tutorial="true"' "$players_file" || fail "players.xml: tutorial not passed"
    local lesson
    for lesson in 001 002 003; do
        python3 - "$players_file" "tutorial01.$lesson" <<'PY' || fail "players.xml: tutorial01.$lesson without 3 stars"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for level in root.iter('level'):
    params = {p.get('key'): p.get('value') for p in level.iter('param')}
    if level.get('name') == sys.argv[2] or params.get('name') == sys.argv[2]:
        sys.exit(0 if params.get('stars') == '3' else 1)
sys.exit(1)
PY
    done
    echo "PASS: three lessons followed step by step with a wrong move each, won with 3 stars, level 1 unasked, passed_tutorial saved"
}

scenario_skip() {
    start_xvfb 1280x1024
    start_game
    new_player_to_first_level
    lessons_from_the_question
    click_until 232 710 "click.Tutorial_001_01.6"
    wait_report "open.Fade_Transition"
    wait_report "close.Tutorial_001_01"
    level_one_without_question
    close_game
    echo "PASS: Skip fades to the first level, which starts without asking again"
}

scenario_hurried() {
    start_xvfb 1280x1024
    start_game
    new_player_to_first_level
    click_until 412 464 "click.GP_Tutorial_Question.3"
    wait_report "open.Tutorial"
    click_until 512 400 "open.Levels"
    wait_report "open.Levels"
    # Straight to the second lesson: the first asks for nothing a hurry could break.
    click_until 392 280 "open.Tutorial_002_01"

    # The frame's first step frees the top and bottom rows only: a line from a free corner
    # to the other one across the side column is taken back whole.
    wait_report "open.Tutorial_002_01" 20
    sleep 0.5
    drag_cells 0 0 0 4
    error_flashes || fail "no error colour after the line across the side column"
    move 800 560
    drag_cells 4 0 4 4
    error_flashes || fail "no error colour after the line across the other side column"
    move 800 560
    local row
    for row in 0 1 2 3 4; do
        screenshot
        is_filled "$(pixel "$(cell_x 0)" "$(cell_y "$row")")" &&
            fail "cell 0 $row stayed filled after the take-back"
    done
    screenshot hurried_002_01
    poll_report "open.Tutorial_Finish" 10 && fail "the frame was won in its first step"
    drag_cells 0 0 4 0
    drag_cells 0 4 4 4
    wait_report "open.Tutorial_002_02"
    cross_inner_rows
    wait_report "open.Tutorial_002_03"
    drag_cells 0 0 0 4
    drag_cells 4 0 4 4
    finish_lesson 002

    # Next at once, while the bottom row is still being filled by the step's script.
    wait_report "open.Tutorial_003_01" 20
    click_until 632 710 "click.Tutorial_003_01.4"
    wait_report "open.Tutorial_003_02" 20
    move 800 560
    local column filled=0
    for _ in $(seq 30); do
        screenshot
        filled=1
        for column in 0 1 2 3 4; do
            is_filled "$(pixel "$(cell_x "$column")" "$(cell_y 4)")" || filled=0
        done
        [ "$filled" -eq 1 ] && break
        sleep 0.1
    done
    screenshot hurried_003_02
    [ "$filled" -eq 1 ] || fail "the scripted fill of the bottom row did not stand"
    # Whole lines the reset step does not want: each taken back, the money as it was.
    money_shot "$work/money_before.png"
    local drag
    for drag in 1 2 3; do
        drag_cells 0 3 3 3
        error_flashes || fail "no error colour after drag $drag in the reset step"
    done
    move 800 560
    money_shot "$work/money_after.png"
    same_money "$work/money_before.png" "$work/money_after.png"
    drop_selection
    wait_report "open.Tutorial_003_03"
    click_until 928 290 "open.Tutorial_003_04"
    wait_report "open.Tutorial_003_04" 20
    sleep 1
    dismiss_trophies
    for row in 0 1 2 3; do
        drag_cells 0 "$row" "$row" "$row"
    done
    finish_lesson 003
    level_one_without_question
    close_game
    echo "PASS: hurried lessons: nothing won early, the scripted fill stands, taken-back moves pay nothing, level 1 unasked"
}

"scenario_$scenario"
