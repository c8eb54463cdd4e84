#!/usr/bin/env bash
# Plays pack 1, level 1 on the SDL backend under Xvfb with OpenAL Soft writing a wave file:
# one deliberate wrong click on an empty cell, then a left-button drag along every filled run
# of every row (computed from the level file), with a press on the tool toggle and a cross
# opened by the left button in between. Expects the error marker on screen, the win
# (the finish window's "open." report), sound in the wave file, and players.xml recording
# the level with 2 stars and the money earned.
set -u
program=$(realpath "$1")
wm_close=$(realpath "$2")
resources=$(realpath "$3")

# shellcheck source=../../support/display.sh
. "$(dirname "$0")/../../support/display.sh"

start_xvfb 1280x1024

cp -r "$resources" "$work/Resources"
cd "$work"
cat >"$work/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $work/out.wav
CONF
export ALSOFT_CONF="$work/alsoft.conf"
export ALSOFT_DRIVERS=wave
export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export XDG_DATA_HOME="$work/user"
"$program" 2>"$work/program.err" &
program_pid=$!

window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
[ -n "$window" ] || fail "no window appeared"
read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')

# The level's geometry and picture: one line "cx0 cx1 ... | cy0 cy1 ... | rows...".
python3 - "$work/Resources/pack01/001.xml" >"$work/plan" <<'PY'
import math, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
s = root.find("settings")
pair = lambda k, f=int: [f(v) for v in s.get(k).split()]
(cw, ch), (cols, rows), (bc, br), (sx, sy) = pair("elSize"), pair("grid"), pair("block"), pair("shiftBlock")
px, py = pair("position", float)
bx, by = math.ceil(cols / bc), math.ceil(rows / br)
width, height = bx * bc * cw - (bx + 1) * sx, by * br * ch - (by + 1) * sy
ox, oy = px - width / 2 - sx, py - height / 2 - sy
xs = [int(ox + cw / 2 + c * cw - (c // bc) * sx) for c in range(cols)]
ys = [int(oy + ch / 2 + r * ch - (r // br) * sy) for r in range(rows)]
cells = [e.get("type") for e in root.find("gElements")]
picture = ["".join("#" if cells[r * cols + c] == "100" else "." for c in range(cols)) for r in range(rows)]
print(" ".join(map(str, xs)), "|", " ".join(map(str, ys)), "|", " ".join(picture))
PY
IFS='|' read -r xs_text ys_text rows_text <"$work/plan"
read -r -a xs <<<"$xs_text"
read -r -a ys <<<"$ys_text"
read -r -a picture <<<"$rows_text"

pixel() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        tail -n 1 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1,\2,\3/'
}
near() { # near r,g,b R G B tolerance
    IFS=, read -r r g b <<<"$1"
    [ $(( (r - $2) * (r - $2) + (g - $3) * (g - $3) + (b - $4) * (b - $4) )) -le $(( $5 * $5 )) ]
}
click_at() { xdotool mousemove --window "$window" "$1" "$2"; sleep 0.15; xdotool mousedown 1; sleep 0.1; xdotool mouseup 1; sleep 0.3; }
# shows X Y R G B TOLERANCE: the pixel is near the colour now.
shows() { near "$(pixel "$1" "$2")" "$3" "$4" "$5" "$6"; }
# differs X Y COLOUR: the pixel is no longer COLOUR ("r,g,b").
differs() { [ "$(pixel "$1" "$2")" != "$3" ]; }
same_as() { [ "$(pixel "$1" "$2")" = "$3" ]; }
light() { # light X Y: every channel of the pixel is 150 or more
    local r g b
    IFS=, read -r r g b <<<"$(pixel "$1" "$2")"
    [ -n "$b" ] && [ "$r" -ge 150 ] && [ "$g" -ge 150 ] && [ "$b" -ge 150 ]
}

# The deliberate mistake: the square on the first empty cell.
wrong=
for r in "${!picture[@]}"; do
    row=${picture[$r]}
    for ((c = 0; c < ${#row}; c++)); do
        if [ "${row:$c:1}" = "." ] && [ -z "$wrong" ]; then wrong="$c $r"; fi
    done
done
[ -n "$wrong" ] || fail "the level has no empty cell to click wrongly"
read -r wc wr <<<"$wrong"
# The board takes clicks from its first frame on: once the cell is drawn closed (paper, or
# paper tinted by the highlight of the pointer's row and column).
poll light "${xs[$wc]}" "${ys[$wr]}" || fail "the board was never drawn: $(pixel "${xs[$wc]}" "${ys[$wr]}")"
click_at "${xs[$wc]}" "${ys[$wr]}"
poll shows 862 584 231 111 81 40
# PUZZLE_SHOT_DIR keeps a screenshot of the board with its error for a person to look at.
[ -n "${PUZZLE_SHOT_DIR:-}" ] && xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" "$PUZZLE_SHOT_DIR/after-error.png"
marker=$(pixel 862 584)
near "$marker" 231 111 81 40 || fail "no error marker in the error panel's first slot: $marker"

# The tool toggle: a press slides its knob to the cross, so the left button now opens the
# next empty cell as empty, which is no error (the two stars below count one error only).
toggle_x=892
toggle_y=134
knob_left=$(pixel 826 134)
click_at "$toggle_x" "$toggle_y"
poll differs 826 134 "$knob_left"
[ "$(pixel 826 134)" != "$knob_left" ] || fail "the toggle's knob did not leave the square"
right=
for r in "${!picture[@]}"; do
    row=${picture[$r]}
    for ((c = 0; c < ${#row}; c++)); do
        if [ "${row:$c:1}" = "." ] && [ "$c $r" != "$wrong" ] && [ -z "$right" ]; then right="$c $r"; fi
    done
done
[ -n "$right" ] || fail "the level has no second empty cell to cross"
read -r rc rr <<<"$right"
click_at "${xs[$rc]}" "${ys[$rr]}"
poll shows "${xs[$rc]}" "${ys[$rr]}" 192 80 77 60
[ -n "${PUZZLE_SHOT_DIR:-}" ] && xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" "$PUZZLE_SHOT_DIR/after-cross.png"
crossed=$(pixel "${xs[$rc]}" "${ys[$rr]}")
near "$crossed" 192 80 77 60 || fail "the left button did not cross the empty cell: $crossed"
second_slot=$(pixel 892 584)
near "$second_slot" 231 111 81 40 && fail "the cross counted as an error: $second_slot"
# Back to the square for the drags.
click_at "$toggle_x" "$toggle_y"
poll same_as 826 134 "$knob_left"
[ "$(pixel 826 134)" = "$knob_left" ] || fail "the toggle's knob did not come back to the square"

# Every filled run of every row, dragged with the left button.
drag_runs() {
    local r row c start end k
    for r in "${!picture[@]}"; do
        row=${picture[$r]}
        c=0
        while ((c < ${#row})); do
            if [ "${row:$c:1}" != "#" ]; then c=$((c + 1)); continue; fi
            start=$c
            while ((c < ${#row})) && [ "${row:$c:1}" = "#" ]; do c=$((c + 1)); done
            end=$((c - 1))
            xdotool mousemove --window "$window" "${xs[$start]}" "${ys[$r]}"
            sleep 0.15
            xdotool mousedown 1
            for ((k = start + 1; k <= end; k++)); do
                xdotool mousemove --window "$window" "${xs[$k]}" "${ys[$r]}"
                sleep 0.05
            done
            xdotool mouseup 1
            sleep 0.4
        done
    done
}
finished() { grep -q '^open.GP_Finish$' "$work/program.err"; }
# A drag the board did not take in full (a slow frame saw its press, moves and release at
# once) is given again, each time with more patience: an open cell takes no second opening.
patience=10
deadline_at=$((SECONDS + display_deadline))
while [ "$SECONDS" -lt "$deadline_at" ]; do
    drag_runs
    poll -t "$patience" finished && break
    patience=$((patience * 2))
done

poll grep -q '^open.GP_Finish$' "$work/program.err" || fail "the finish window did not open"

"$wm_close" "$window" || fail "could not send the close request"
wait_exit

players="$work/user/KavTest/PuzzleDisplay/players.xml"
[ -f "$players" ] || fail "no players.xml was saved: $(find "$work/user" 2>&1)"
python3 - "$players" <<'PY' || fail "players.xml does not record the win: $(cat "$players")"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
text = ET.tostring(root, encoding="unicode")
levels = [p for p in root.iter() if p.get("name") == "pack01.001"]
stars = [q.get("value") for lv in levels for q in lv.iter() if q.get("key") == "stars"]
money = [q.get("value") for q in root.iter() if q.get("key") == "money"]
assert "2" in stars, ("stars", stars)
assert money and int(money[0]) > 100, ("money", money)
PY
python3 - "$work/out.wav" <<'PY' || fail "the wave file holds no sound"
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"data")
assert at > 0
samples = data[at + 8:]
peak = 0
for i in range(0, len(samples) - 1, 2):
    peak = max(peak, abs(struct.unpack_from("<h", samples, i)[0]))
assert peak > 100, peak
PY
echo "PASS: error marker shown, level won, finish window opened, sound written, players.xml saved"
