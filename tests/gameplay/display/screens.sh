#!/usr/bin/env bash
# Pictures of the puzzle screen, one per pack and one of the tutorial, each on the first
# level, kept in the build folder as SCREENS/<pack>.png (the window's own 1024 by 768
# picture). On each level the test drags open every filled cell of one row (its clue is
# crossed out), puts a cross on an empty cell with the right button and leaves the pointer
# over the board; then it checks on the picture that two closed cells of one block are paper
# with a grid line between them, that the block line stands between two blocks (or round the
# only one), that the crossed-out row shows no ink in its clue, and that the clue number
# nearest the screen's edge is drawn whole: ink inside its box, none in the pixels round it;
# and that every two neighbouring clue numbers keep 5 px of clear paper between their ink,
# none of it beside a column line. One more picture shows the largest board with two-digit
# column clues side by side (pack06 level 002, SCREENS/pack06-002.png).
set -u
program=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")
levelmaker=$(realpath "$4")
screens=$5

# shellcheck source=../../support/display.sh
. "$(dirname "$0")/../../support/display.sh"

mkdir -p "$screens"
screens=$(realpath "$screens")
start_xvfb 1280x1024
cp -r "$resources" "$work/Resources"
cd "$work"
export ALSOFT_DRIVERS=null
export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export XDG_DATA_HOME="$work/user"

# The plan for one level, as shell assignments: the cell centres (xs, ys), the row to open
# as runs "first:last" (runs), the cell to cross (cross_x, cross_y), where the pointer rests
# (rest_x, rest_y) and the probes: two closed cells' centres, the grid line between them,
# the block line, the crossed row's nearest number box and the number nearest the edge.
plan() {
    python3 - "$1" "$2" <<'PY'
import math, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
s = root.find("settings")
pair = lambda k, f=int: [f(v) for v in s.get(k).split()]
(cw, ch), (cols, rows), (bc, br), (sx, sy) = pair("elSize"), pair("grid"), pair("block"), pair("shiftBlock")
px, py = pair("position", float)
bx, by = math.ceil(cols / bc), math.ceil(rows / br)
width, height = bx * bc * cw - (bx + 1) * sx, by * br * ch - (by + 1) * sy
left, top = px - width / 2, py - height / 2
corner_x = [int(left - sx + c * cw - (c // bc) * sx) for c in range(cols)]
corner_y = [int(top - sy + r * ch - (r // br) * sy) for r in range(rows)]
xs = [x + cw // 2 for x in corner_x]
ys = [y + ch // 2 for y in corner_y]
cells = [e.get("type") == "100" for e in root.find("gElements")]
filled = lambda c, r: cells[r * cols + c]
counts = [sum(filled(c, r) for c in range(cols)) for r in range(rows)]
opened = min((n, r) for r, n in enumerate(counts) if n > 0)[1]
runs, c = [], 0
while c < cols:
    if not filled(c, opened):
        c += 1
        continue
    start = c
    while c < cols and filled(c, opened):
        c += 1
    runs.append(f"{start}:{c - 1}")
cross = next((c, r) for r in range(rows) for c in range(cols) if r != opened and not filled(c, r))
rest = (cols - 1, rows - 1)
probe_row = next(r for r in range(rows) if r not in (opened, cross[1], rest[1]))
grid_x = corner_x[0] + cw - 1  # the last pixel column of the left cell
block_x = corner_x[bc - 1] + cw if cols > bc else int(left)
boxes = [line.split() for line in open(sys.argv[2])]
boxes = [(kind, int(l), int(i), int(v), *map(float, b)) for kind, l, i, v, *b in boxes]
crossed = [b for b in boxes if b[0] == "row" and b[1] == opened]
nearest_crossed = max(crossed, key=lambda b: b[2])
others = [b for b in boxes if not (b[0] == "row" and b[1] == opened)]
edge = lambda b: min(b[4], b[5], 1024 - b[6], 768 - b[7])
nearest = min(others, key=edge)
box = lambda b: " ".join(str(int(v)) for v in b[4:8])
print(f"xs=({' '.join(map(str, xs))})")
print(f"ys=({' '.join(map(str, ys))})")
print(f"open_row={opened}")
print(f"runs=({' '.join(runs)})")
print(f"cross_x={xs[cross[0]]} cross_y={ys[cross[1]]}")
print(f"rest_x={xs[rest[0]]} rest_y={ys[rest[1]]}")
print(f"paper_a='{xs[0]} {ys[probe_row]}' paper_b='{xs[1]} {ys[probe_row]}'")
print(f"grid_line='{grid_x} {ys[probe_row]}' block_line='{block_x} {ys[probe_row]}'")
print(f"crossed_box='{box(nearest_crossed)}' edge_box='{box(nearest)}'")
print(f"edge_number='{nearest[0]} {nearest[1] + 1}, number {nearest[3]}'")
PY
}

# The colour of pixel (x, y) of a saved picture as "r g b".
pixel() {
    /usr/bin/convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n 1 |
        sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/'
}
near() { # near "r g b" R G B tolerance
    read -r r g b <<<"$1"
    [ $(( (r - $2) * (r - $2) + (g - $3) * (g - $3) + (b - $4) * (b - $4) )) -le $(( $5 * $5 )) ]
}
# ink_count PICTURE "left top right bottom" GROW: pixels near the ink colour in the box
# grown by GROW pixels (GROW 1: the ring round the box counts with it).
ink_count() {
    read -r l t r b <<<"$2"
    local g=$3
    /usr/bin/convert "$1" -crop "$((r - l + 2 * g))x$((b - t + 2 * g))+$((l - g))+$((t - g))" \
        -depth 8 txt:- | tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
        awk '{ d = ($1 - 38) ^ 2 + ($2 - 43) ^ 2 + ($3 - 61) ^ 2; if (d <= 90 * 90) n++ } END { print n + 0 }'
}

drag_row() { # drag_row FIRST LAST ROW_Y
    xdotool mousemove --window "$window" "${xs[$1]}" "$3"
    sleep 0.15
    xdotool mousedown 1
    for ((k = $1 + 1; k <= $2; k++)); do
        xdotool mousemove --window "$window" "${xs[$k]}" "$3"
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.3
}

take_shot() { # take_shot PICTURE: the window's picture now
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" +repage "$1"
}
shot_shows_paper() { # shot_shows_paper PICTURE X Y: paper, or paper tinted by the pointer's highlight
    local r g b
    take_shot "$1"
    read -r r g b <<<"$(pixel "$1" "$2" "$3")"
    [ -n "$b" ] && [ "$r" -ge 150 ] && [ "$g" -ge 150 ] && [ "$b" -ge 150 ]
}
shows_cross() { near "$(pixel "$1" "$cross_x" "$cross_y")" 192 80 77 40; }
crossed_out() { [ "$(ink_count "$1" "$crossed_box" 0)" -eq 0 ]; }
# picture_fault PICTURE: what the picture shows wrong, nothing when it is right.
picture_fault() {
    local got probe l t r b inside around
    shows_cross "$1" || { echo "no cross on the crossed cell"; return; }
    for probe in "$paper_a" "$paper_b"; do
        got=$(pixel "$1" $probe)
        near "$got" 246 241 231 6 || { echo "closed cell at $probe is not paper: $got"; return; }
    done
    got=$(pixel "$1" $grid_line)
    near "$got" 216 210 196 6 || { echo "no grid line between two closed cells at $grid_line: $got"; return; }
    got=$(pixel "$1" $block_line)
    near "$got" 138 132 116 6 || { echo "no block line at $block_line: $got"; return; }
    crossed_out "$1" || { echo "the opened row's clue still shows ink: it is not crossed out"; return; }
    read -r l t r b <<<"$edge_box"
    [ "$l" -ge 0 ] && [ "$t" -ge 0 ] && [ "$r" -le 1024 ] && [ "$b" -le 768 ] ||
        { echo "the $edge_number nearest the screen's edge runs off the screen: $edge_box"; return; }
    inside=$(ink_count "$1" "$edge_box" 0)
    around=$(ink_count "$1" "$edge_box" 1)
    [ "$inside" -ge 6 ] ||
        { echo "the $edge_number nearest the screen's edge is not drawn: $inside ink pixels"; return; }
    [ "$around" -eq "$inside" ] ||
        echo "the $edge_number nearest the screen's edge spills out of its box: $around against $inside"
}
# shot_is_right PICTURE: a fresh picture shows everything right. The opening animations, the
# clue's stroke, the highlight following the pointer to its rest and the coins flying from
# the opened cells take a while on a busy machine.
shot_is_right() {
    take_shot "$1"
    [ -z "$(picture_fault "$1")" ] && clues_apart "$1"
}
# clues_apart PICTURE: the clue numbers as drawn keep clear paper between neighbours and none
# of their ink by a line (what the level maker measured, in $work/gaps).
clues_apart() { python3 "$(dirname "$0")/clue_gaps.py" "$1" "$work/boxes" 5 >"$work/gaps"; }
open_row() {
    local run
    for run in "${runs[@]}"; do
        drag_row "${run%%:*}" "${run##*:}" "${ys[$open_row]}"
    done
}
put_cross() {
    xdotool mousemove --window "$window" "$cross_x" "$cross_y"
    sleep 0.15
    xdotool mousedown 3
    sleep 0.1
    xdotool mouseup 3
}
open_row_and_cross() {
    open_row
    put_cross
    sleep 0.2
    xdotool mousemove --window "$window" "$rest_x" "$rest_y"
}

shoot() { # shoot PACK [LEVEL]: the picture is PACK.png for the first level, else PACK-LEVEL.png
    local number=${2:-001}
    local name=$1
    [ "$number" = 001 ] || name=$1-$number
    scenario=$name
    local level="$work/Resources/$1/$number.xml"
    "$levelmaker" board "$work/Resources" "$level" --boxes >"$work/boxes" ||
        fail "the level maker cannot place the clue numbers"
    plan "$level" "$work/boxes" >"$work/plan" || fail "no plan for the level"
    # shellcheck disable=SC1091
    . "$work/plan"
    "$program" "$1" "$number" 2>"$work/program.err" &
    program_pid=$!
    window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
    read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

    # The board takes input from its first frame on: once its closed cells are drawn (the
    # pointer, where the last level left it, may light their row).
    local shot="$screens/$name.png"
    poll shot_shows_paper "$shot" $paper_a || fail "the board was never drawn"
    open_row_and_cross
    # The opening animations and the clue's stroke take a moment. A drag or the cross that
    # the board did not take is given again, each time with more patience: an open cell
    # takes no second opening, and the cross is given only where none shows.
    local patience=3 end=$((SECONDS + display_deadline))
    until poll -t "$patience" shot_is_right "$shot"; do
        [ "$SECONDS" -lt "$end" ] || break
        crossed_out "$shot" || open_row
        shows_cross "$shot" || put_cross
        xdotool mousemove --window "$window" "$rest_x" "$rest_y"
        patience=$((patience * 2))
    done

    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit

    local fault
    fault=$(picture_fault "$shot")
    [ -z "$fault" ] || fail "$fault"
    clues_apart "$shot" || fail "clue numbers too close on $name: $(tr '\n' ';' <"$work/gaps")"
    echo "$name: $(head -n 1 "$work/gaps")"
    echo "$name: cells, grid, block line, crossed clue and the $edge_number at $edge_box checked"
}

for pack in pack01 pack02 pack03 pack04 pack05 pack06 tutorial01; do
    shoot "$pack"
done
# The largest board with two-digit column clues side by side.
shoot pack06 002
scenario=
echo "PASS: the puzzle screen of every pack and of the tutorial, pictures in $screens"
