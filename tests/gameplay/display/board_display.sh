#!/usr/bin/env bash
# Plays the board on the SDL backend under Xvfb with a shipped 10 by 10 level (pack02/001,
# cells of 40 px, blocks of 5 with 2 px gaps, placed where its level file says): a left-button drag along
# row 4, whose ten cells are all filled, opens them in the ink colour and crosses out the
# row's clue; a right-button click on the empty cell (0,0) shows a cross.
set -u
program=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")

# shellcheck source=../../support/display.sh
. "$(dirname "$0")/../../support/display.sh"

start_xvfb 1280x1024

cp -r "$resources" "$work/Resources"
cd "$work"
export KAV_MESSAGEBOX=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
"$program" 2>"$work/program.err" &
program_pid=$!

window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window appeared: $(cat "$work/program.err")"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

# The board's cell origin from the level file, as the game derives it.
read -r origin_x origin_y < <(python3 - "$work/Resources/pack02/001.xml" <<'PY'
import math, sys, xml.etree.ElementTree as ET
s = ET.parse(sys.argv[1]).getroot().find("settings")
pair = lambda k, f=int: [f(v) for v in s.get(k).split()]
(cw, ch), (cols, rows), (bc, br), (sx, sy) = pair("elSize"), pair("grid"), pair("block"), pair("shiftBlock")
px, py = pair("position", float)
bx, by = math.ceil(cols / bc), math.ceil(rows / br)
width, height = bx * bc * cw - (bx + 1) * sx, by * br * ch - (by + 1) * sy
print(int(px - width / 2 - sx), int(py - height / 2 - sy))
PY
)
# Screen position of the centre of cell (column, row): 40 px cells and a 2 px gap before the
# sixth column and row.
cell_x() { echo $((origin_x + 20 + 40 * $1 + ($1 >= 5 ? 2 : 0))); }
cell_y() { echo $((origin_y + 20 + 40 * $1 + ($1 >= 5 ? 2 : 0))); }
# Where row 4's clue stands: left of the board, centred on the row.
clue_x=$((origin_x - 32))
clue_y=$(($(cell_y 4) - 9))

# The colour of one screen pixel of the window as "r,g,b".
pixel() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
# Every colour of a window rectangle (x y width height), one "r,g,b" a line.
colours() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "$3x$4+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/' | sort -u
}
near() { # near r,g,b R G B tolerance
    IFS=, read -r r g b <<<"$1"
    [ $(( (r - $2) * (r - $2) + (g - $3) * (g - $3) + (b - $4) * (b - $4) )) -le $(( $5 * $5 )) ]
}
has_colour() { # has_colour "list" R G B tolerance
    while read -r c; do near "$c" "$2" "$3" "$4" "$5" && return 0; done <<<"$1"
    return 1
}

# board_drawn: cell (2,4) is closed (paper) and the clue of row 4 is in ink.
board_drawn() {
    near "$(pixel "$(cell_x 2)" "$(cell_y 4)")" 246 241 231 12 &&
        has_colour "$(colours "$clue_x" "$clue_y" 30 18)" 38 43 61 40
}
# row_opened: the cells of row 4 are in ink and its clue in the crossed-out colour alone.
row_opened() {
    local column clue
    for column in 0 2 5 9; do
        near "$(pixel "$(cell_x "$column")" "$(cell_y 4)")" 38 43 61 16 || return 1
    done
    clue=$(colours "$clue_x" "$clue_y" 30 18)
    has_colour "$clue" 181 175 163 20 && ! has_colour "$clue" 38 43 61 40
}
# crossed: with the pointer off the board, cell (0,0) shows the cross.
crossed() {
    xdotool mousemove --window "$window" 900 700
    near "$(pixel "$(cell_x 0)" "$(cell_y 0)")" 192 80 77 40
}

# Before: once the board is drawn, cell (2,4) is closed (paper) and the clue of row 4 is in ink.
poll board_drawn
before=$(pixel "$(cell_x 2)" "$(cell_y 4)")
near "$before" 246 241 231 12 || fail "closed cell (2,4) is not paper before the drag: $before"
clue_before=$(colours "$clue_x" "$clue_y" 30 18)
has_colour "$clue_before" 38 43 61 40 || fail "row 4's clue is not drawn in ink before the drag"

# Left-button drag along row 4 from column 0 to column 9.
y=$(cell_y 4)
xdotool mousemove --window "$window" "$(cell_x 0)" "$y"
sleep 0.2
xdotool mousedown 1
for column in $(seq 1 9); do
    xdotool mousemove --window "$window" "$(cell_x "$column")" "$y"
    sleep 0.05
done
xdotool mouseup 1
poll row_opened

# BOARD_SHOT_DIR keeps a screenshot of the opened row for a person to look at.
[ -n "${BOARD_SHOT_DIR:-}" ] && xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" "$BOARD_SHOT_DIR/after-row.png"
for column in 0 2 5 9; do
    got=$(pixel "$(cell_x "$column")" "$y")
    near "$got" 38 43 61 16 || fail "cell ($column,4) is not in the ink colour after the drag: $got"
done
clue_after=$(colours "$clue_x" "$clue_y" 30 18)
has_colour "$clue_after" 181 175 163 20 || fail "row 4's clue is not in its crossed-out colour"
has_colour "$clue_after" 38 43 61 40 && fail "row 4's clue still shows the ink colour"

# Right-button click on the empty cell (0,0): a cross.
xdotool mousemove --window "$window" "$(cell_x 0)" "$(cell_y 0)"
sleep 0.2
xdotool mousedown 3
sleep 0.1
xdotool mouseup 3
poll crossed
cross=$(pixel "$(cell_x 0)" "$(cell_y 0)")
near "$cross" 192 80 77 40 || fail "cell (0,0) shows no cross after the right-button click: $cross"

"$wm_close" "$window" || fail "could not send the close request"
wait_exit
[ "$status" -eq 148 ] || fail "exit status $status, expected 148: $(cat "$work/program.err")"
echo "PASS: row 4 opened in ink, its clue crossed out, a cross on (0,0)"
