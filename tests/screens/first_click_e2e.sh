#!/usr/bin/env bash
# A quick hand's click: the pointer jumps straight from one control onto another and clicks
# at once (xdotool mousemove X Y click 1), and the control under it acts on that one click.
# One run of the real game as the saved player Ann:
# - the help's Solving topic, with the pointer resting (and lit) on its Solving tab, turns
#   to its second page with a single click on the next arrow;
# - on the pack list the pointer rests on the sidebar's packs button, then a single click on
#   the options button opens the options.
#   first_click_e2e.sh GAME WM_CLOSE
set -u
game=$(realpath "$1")
wm_close=$(realpath "$2")
build=$(dirname "$game")
resources="$build/Resources"
here=$(dirname "$(realpath "$0")")
points="$here/../support/click_point.py"

# shellcheck source=../support/display.sh
. "$here/../support/display.sh"
# shellcheck source=../support/game_input.sh
. "$here/../support/game_input.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
profile_dir="$XDG_DATA_HOME/KavGames/Nonograms"

report_count() { grep -cx -- "$1" "$work/program.err"; }
# wait_count LINE COUNT: polls until the game reported the line COUNT times.
counted() { [ "$(report_count "$1")" -ge "$2" ]; }
counted_or_ended() { counted "$1" "$2" || program_ended; }
wait_count() {
    poll counted_or_ended "$1" "$2" || fail "\"$1\" reported $(report_count "$1") times, expected $2"
    counted "$1" "$2" || fail "the game ended before \"$1\""
}
wait_report() { wait_count "$1" 1; }

shot="$work/screen.png"
screenshot() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1024x768+$wx+$wy" +repage "$shot"
}
# region_has X Y HALF_W HALF_H R G B: some pixel of the box round (X, Y) lies within 12 of
# the colour in each channel.
region_has() {
    /usr/bin/convert "$shot" -crop "$((2 * $3))x$((2 * $4))+$(($1 - $3))+$(($2 - $4))" \
        -depth 8 txt:- | tail -n +2 | sed -E 's/.*\(([0-9]+),([0-9]+),([0-9]+).*/\1 \2 \3/' |
        awk -v r="$5" -v g="$6" -v b="$7" '
            function off(a, c) { return a > c ? a - c : c - a }
            off($1, r) <= 12 && off($2, g) <= 12 && off($3, b) <= 12 { found = 1; exit }
            END { exit !found }'
}
# wait_shows WHAT X Y HALF_W HALF_H R G B: screenshots until the box shows the colour.
shows() {
    screenshot
    region_has "$@"
}
wait_shows() {
    local what=$1
    shift
    poll shows "$@" || fail "the screen never showed $what"
}

# jump_click X Y: the pointer jumps there and clicks at once, with no rest in between.
jump_click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# one_click_gives X Y WANTED MISSED: one jump click, then waits for the report WANTED; the
# report MISSED (what the game says of a click that went astray) fails at once.
one_click_answered() { counted "$1" "$2" || counted "$3" "$4" || program_ended; }
one_click_gives() {
    local wanted missed
    wanted=$(($(report_count "$3") + 1))
    missed=$(($(report_count "$4") + 1))
    jump_click "$1" "$2"
    poll one_click_answered "$3" "$wanted" "$4" "$missed" || fail "one click at ($1,$2) never gave \"$3\""
    counted "$3" "$wanted" && return 0
    counted "$4" "$missed" && fail "the click at ($1,$2) gave \"$4\", not \"$3\""
    fail "the game ended before \"$3\""
}

hover_teal=(52 179 163)
teal=(42 157 143)

start_xvfb 1024x768
mkdir -p "$profile_dir"
printf '%s\n' '<?xml version="1.0"?>' '<Players current="Ann"><player name="Ann" sound_volume="1" music_volume="0.5">' \
    '<playeritems><item name="life" count="5"/></playeritems>' \
    '<health increment="true" count="5" countdown="1200" time_refill_heart="1200"/>' \
    '</player></Players>' >"$profile_dir/players.xml"
start_game_from_build

# --- a help page turned with one click ---------------------------------------------------------

wait_report "open.Title"
press title.xml Title 2
wait_report "open.Options"
press options.xml Options 5
wait_report "open.Help"
press help.xml Help 3
wait_report "open.Help_Solving"
# The topic takes clicks once its slide has ended: a click on its bare panel, below the page
# (a click on the page starts the lessons), says so.
read -r px py < <(point widget "$resources" help_solving.xml 20)
press_until "$px" $((py + 480)) "click.Help_Solving.1"
# The pointer rests on the Solving tab until the tab lights up under it.
read -r tx ty < <(point widget "$resources" help_solving.xml 3)
xdotool mousemove --window "$window" "$tx" "$ty"
wait_shows "the Solving tab lit under the pointer" $((tx - 60)) "$ty" 6 6 "${hover_teal[@]}"
read -r nx ny < <(point widget "$resources" help_solving.xml 32)
one_click_gives "$nx" "$ny" "click.Help_Solving.30" "click.Help_Solving.1"
# The second of the two page dots becomes the current one.
read -r dx dy < <(point widget "$resources" help_solving.xml 30)
wait_shows "the second page's dot current" $((dx + 8)) "$dy" 3 3 "${teal[@]}"
echo "the help page turned with one click"

# --- the sidebar ------------------------------------------------------------------------------

press help_solving.xml Help_Solving 2
wait_count "open.Options" 2
press options.xml Options 4
wait_count "close.Options" 2
press title.xml Title 1
wait_report "open.Packs"
wait_report "open.Sidebar"
# The packs button does nothing while the pack list shows; its click leaves the pointer
# resting on it, lit.
press sidebar.xml Sidebar 2
read -r ox oy < <(point widget "$resources" sidebar.xml 4)
one_click_gives "$ox" "$oy" "click.Sidebar.4" "click.Sidebar.1"
wait_count "open.Options" 3
echo "the sidebar's options opened with one click"

"$wm_close" "$window" || fail "the close request could not be sent"
wait_exit
[ "$status" -eq 148 ] || fail "exit status $status"
echo "PASS: controls act on the first click after the pointer jumps onto them"
