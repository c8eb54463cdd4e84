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
points="$(dirname "$0")/../support/click_point.py"
# shellcheck source=../support/game_input.sh
. "$(dirname "$0")/../support/game_input.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
players_file="$XDG_DATA_HOME/KavGames/Nonograms/players.xml"

start_game() {
    cp -r "$resources" "$work/Resources"
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
    window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
}

# wait_report TEXT: waits until the game has reported that line (after the lines already
# consumed), then consumes everything up to it, so reports are met in order.
consumed=0
wait_report() {
    poll consume_report "$1" && return 0
    program_running || fail "the game ended while waiting for $1"
    [ -n "${KAV_TUTORIAL_SHOTS:-}" ] && screenshot failure
    fail "no report '$1'"
}
# consume_report TEXT: the line is reported after those consumed (which then end with it),
# or the game has ended.
consume_report() {
    local line
    line=$(tail -n +$((consumed + 1)) "$work/program.err" | grep -a -n -x -F -m 1 "$1" | cut -d: -f1)
    if [ -n "$line" ]; then
        consumed=$((consumed + line))
        return 0
    fi
    program_running || return 0
    return 1
}
# reported_next LINE: the line is reported after those consumed.
reported_next() { tail -n +$((consumed + 1)) "$work/program.err" | grep -q -x -F "$1"; }
# poll_report LINE SECONDS: whether the line is reported (after those consumed) in time.
poll_report() { poll -t "$2" reported_next "$1"; }
report_count() { grep -c -x -F "$1" "$work/program.err"; }
# click_until X Y LINE: clicks until the game reports the line once more than before.
click_until() { until_reported "$3" "clicking ($1,$2)" click "$1" "$2"; }

# Input in the game's own pixels (the window is 1024 by 768).
move() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.05; }
click() {
    # From a pixel beside, so that the game sees a move even when the pointer was there.
    move $(($1 - 3)) "$2"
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
# reported_next_any LINE...: one of the lines is reported after those consumed.
reported_next_any() {
    local line
    for line in "$@"; do
        reported_next "$line" && return 0
    done
    return 1
}
# fill_until "LINE..." "C1 R1 C2 R2"...: left-button drags over the cells until the game
# reports one of the lines (the step they complete): drags that the board did not take (a
# step still coming in, the flash of a mistake) are given again, each time with more
# patience; filled cells take no second opening.
fill_until() {
    local lines=$1 drag patience=3 end=$((SECONDS + display_deadline))
    shift
    while [ "$SECONDS" -lt "$end" ]; do
        for drag in "$@"; do
            # shellcheck disable=SC2086
            drag_cells $drag
        done
        # shellcheck disable=SC2086
        poll -t "$patience" reported_next_any $lines && return 0
        [ "$patience" -lt 20 ] && patience=$((patience * 2))
    done
    fail "the drags never gave any of: $lines"
}

# window_position: where the game's window lies on the screen, in window_x and window_y.
window_position() {
    read -r window_x window_y < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}
screenshot() {
    window_position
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
    window_position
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
# cross_flashes COLUMN ROW: the right button on that cell, then the flash looked for.
cross_flashes() {
    move "$(cell_x "$1")" "$(cell_y "$2")"
    xdotool mousedown 3
    sleep 0.3
    xdotool mouseup 3
    error_flashes
}
# cross_gone COLUMN ROW: with the pointer off the board (no highlight over the cell), a fresh
# screenshot shows no cross on that cell.
cross_gone() {
    move 800 560
    screenshot
    ! is_cross "$(pixel "$(cell_x "$1")" "$(cell_y "$2")")"
}
# wrong_cross COLUMN ROW: a cross on a cell the step does not ask for is taken back with the
# flash. A cross the board did not take (the step still fading in) is given again: a taken
# one is taken back each time.
wrong_cross() {
    poll -t $((display_deadline / 2)) cross_flashes "$1" "$2" ||
        fail "no error colour at the panel's edge after the cross on $1 $2"
    poll cross_gone "$1" "$2" ||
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
    rm -f "$previous"
    poll money_settled "$1" "$previous" || fail "the money counter never settled"
    rm -f "$previous"
}
money_settled() {
    screenshot
    /usr/bin/convert "$work/screen.png" -crop 90x44+883+469 +repage "$1"
    [ -f "$2" ] && /usr/bin/compare -metric AE "$1" "$2" null: 2>/dev/null && return 0
    cp "$1" "$2"
    return 1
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
    wait_report "open.GP_Start"
    poll fade_lifted || fail "the fade over the first level never lifted"
    [ "$(report_count "open.GP_Tutorial_Question")" -eq "$asked" ] ||
        fail "the first level asked about the lessons again"
}
# fade_lifted: the middle of the screen is light again (the level's intro over the board).
fade_lifted() {
    local r g b
    screenshot "level_one_$scenario"
    IFS=, read -r r g b <<<"$(pixel 512 384)"
    [ -n "$r" ] && [ $((r + g + b)) -ge 300 ]
}

# close_game: the window manager's close request; the game ends with status 148.
close_game() {
    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
}

# A new player: Play, a name, OK; then pack 1 and its level 1.
new_player_to_first_level() {
    wait_report "open.Title"
    click_until 512 400 "click.Title.1"
    wait_report "open.Players_EditBox"
    type_name "Ann"
    click_until 412 474 "click.Players_EditBox.3"
    wait_report "open.Packs"
    click_until 268 323 "open.Levels"
    wait_report "open.Levels"
    # A level's card reports the fade it starts, which covers the screen.
    click_until 272 280 "open.Fade_Transition"
    wait_report "open.GP_Tutorial_Question"
}

lessons_from_the_question() {
    click_until 412 464 "click.GP_Tutorial_Question.3"
    wait_report "open.Tutorial"
    sleep 0.8
    screenshot tutorial_list
    click_until 512 400 "open.Levels"
    wait_report "open.Levels"
    click_until 272 280 "open.Fade_Transition"
    wait_report "open.Tutorial_001_01"
    sleep 0.5
}

# counted LINE COUNT: the line has been reported COUNT times or more.
counted() { [ "$(report_count "$1")" -ge "$2" ]; }

# dismiss_trophies: a trophy won on the way (the first hint, the lessons passed) shows its
# award over everything, the board paused, until its button closes it; then the next award
# may open.
dismiss_trophies() {
    local closed
    while [ "$(report_count open.Trophy_Get)" -gt "$(report_count close.Trophy_Get)" ]; do
        closed=$(report_count close.Trophy_Get)
        click_until 512 524 "click.Trophy_Get.1"
        poll counted close.Trophy_Get $((closed + 1)) || fail "the trophy's award did not close"
    done
}

# finish_shown_or_dismissed: the lesson's finish window has opened; else the awards that
# stand before it are dismissed.
finish_shown_or_dismissed() {
    reported_next "open.Tutorial_Finish" && return 0
    dismiss_trophies
    return 1
}

# click_past_trophies X Y LINE: as click_until, with every trophy's award dismissed before
# each click (an award may open over the window that is clicked).
click_past_trophies() { until_reported "$3" "clicking ($1,$2)" click_after_trophies "$1" "$2"; }
click_after_trophies() {
    dismiss_trophies
    click "$1" "$2"
}

# finish_lesson STEM: the lesson's finish window (which waits behind the awards of the
# trophies the lesson won) and its Next.
finish_lesson() {
    poll finish_shown_or_dismissed
    wait_report "open.Tutorial_Finish"
    if [ -n "${KAV_TUTORIAL_SHOTS:-}" ]; then
        sleep 1.5
        dismiss_trophies
        screenshot "finish_$1"
    fi
    click_past_trophies 692 599 "click.Tutorial_Finish.1"
}

# cell_shows_filled COLUMN ROW: with the pointer off the board (no highlight, no cursor over
# the cell), a fresh screenshot shows the cell no longer paper.
cell_shows_filled() {
    move 800 560
    screenshot
    ! is_paper "$(pixel "$(cell_x "$1")" "$(cell_y "$2")")"
}

# row_shows_filled ROW: every cell of the row shows filled.
row_shows_filled() {
    local column
    for column in 0 1 2 3 4; do
        cell_shows_filled "$column" "$1" || return 1
    done
}

# fill_cell COLUMN ROW: clicks the cell until it shows filled: a click the paused or blocked
# board did not take is given again (a filled cell takes no second one).
fill_cell() {
    local patience=2 end=$((SECONDS + display_deadline))
    while [ "$SECONDS" -lt "$end" ]; do
        cell_shows_filled "$1" "$2" && return 0
        click_cell "$1" "$2"
        poll -t "$patience" cell_shows_filled "$1" "$2" && return 0
        [ "$patience" -lt 20 ] && patience=$((patience * 2))
    done
    fail "cell $1 $2 never showed filled"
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

    fill_until "open.Tutorial_001_03" "0 2 4 2"
    wait_report "open.Tutorial_001_03"
    sleep 0.4
    screenshot step_001_03
    fill_until "open.Tutorial_Finish open.Trophy_Get" "2 0 2 1" "2 3 2 4"
    finish_lesson 001

    wait_report "open.Tutorial_002_01"
    sleep 0.5
    screenshot step_002_01
    fill_until "open.Tutorial_002_02" "0 0 4 0" "0 4 4 4"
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
    fill_until "open.Tutorial_Finish open.Trophy_Get" "0 1 0 3" "4 1 4 3"
    finish_lesson 002

    wait_report "open.Tutorial_003_01"
    # The step fills the bottom row itself, a cell at a time: Next only once it shows.
    poll row_shows_filled 4 || fail "the scripted fill of the bottom row never showed"
    screenshot step_003_01
    click_until 632 710 "click.Tutorial_003_01.4"
    wait_report "open.Tutorial_003_02"
    sleep 0.4
    screenshot step_003_02
    drop_selection
    wait_report "open.Tutorial_003_03"
    sleep 0.4
    screenshot step_003_03
    local awards
    awards=$(report_count open.Trophy_Get)
    click_until 928 290 "open.Tutorial_003_04"
    wait_report "open.Tutorial_003_04"
    # The hint's landing, which opened the step, won the first-hint trophy: its award pauses
    # the board until it is dismissed.
    poll counted open.Trophy_Get $((awards + 1)) || fail "no trophy for the first hint"
    screenshot step_003_04
    dismiss_trophies
    wrong_cross 0 0
    local row column
    for row in 0 1 2 3; do
        for column in $(seq 0 "$row"); do
            fill_cell "$column" "$row"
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

# drag_flashes C1 R1 C2 R2: a left-button drag over the cells, then the flash looked for.
drag_flashes() {
    drag_cells "$@"
    error_flashes
}
# refused_drag C1 R1 C2 R2: a drag the step does not ask for is taken back with the flash. A
# drag the board did not take (the step still fading in) is given again: a taken one is
# taken back each time.
refused_drag() {
    poll -t $((display_deadline / 2)) drag_flashes "$@" ||
        fail "no error colour after the drag $* the step does not ask for"
}
# column_shows_paper COLUMN: with the pointer off the board, every cell of the column is paper.
column_shows_paper() {
    local row
    move 800 560
    screenshot
    for row in 0 1 2 3 4; do
        is_paper "$(pixel "$(cell_x "$1")" "$(cell_y "$row")")" || return 1
    done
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
    wait_report "open.Tutorial_002_01"
    refused_drag 0 0 0 4
    refused_drag 4 0 4 4
    poll column_shows_paper 0 || fail "the left column stayed filled after the take-back"
    poll column_shows_paper 4 || fail "the right column stayed filled after the take-back"
    screenshot hurried_002_01
    poll_report "open.Tutorial_Finish" 10 && fail "the frame was won in its first step"
    fill_until "open.Tutorial_002_02" "0 0 4 0" "0 4 4 4"
    wait_report "open.Tutorial_002_02"
    cross_inner_rows
    wait_report "open.Tutorial_002_03"
    fill_until "open.Tutorial_Finish open.Trophy_Get" "0 0 0 4" "4 0 4 4"
    finish_lesson 002

    # Next at once, while the bottom row is still being filled by the step's script.
    wait_report "open.Tutorial_003_01"
    click_until 632 710 "click.Tutorial_003_01.4"
    wait_report "open.Tutorial_003_02"
    poll row_shows_filled 4 || fail "the scripted fill of the bottom row did not stand"
    screenshot hurried_003_02
    # Whole lines the reset step does not want: each taken back, the money as it was.
    money_shot "$work/money_before.png"
    local drag
    for drag in 1 2 3; do
        refused_drag 0 3 3 3
    done
    move 800 560
    money_shot "$work/money_after.png"
    same_money "$work/money_before.png" "$work/money_after.png"
    drop_selection
    wait_report "open.Tutorial_003_03"
    local awards
    awards=$(report_count open.Trophy_Get)
    click_until 928 290 "open.Tutorial_003_04"
    wait_report "open.Tutorial_003_04"
    # The hint's landing won the first-hint trophy: its award pauses the board until dismissed.
    poll counted open.Trophy_Get $((awards + 1)) || fail "no trophy for the first hint"
    dismiss_trophies
    fill_until "open.Tutorial_Finish open.Trophy_Get" "0 0 0 0" "0 1 1 1" "0 2 2 2" "0 3 3 3"
    finish_lesson 003
    level_one_without_question
    close_game
    echo "PASS: hurried lessons: nothing won early, the scripted fill stands, taken-back moves pay nothing, level 1 unasked"
}

"scenario_$scenario"
