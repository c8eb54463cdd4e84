#!/usr/bin/env bash
# Pictures of the screens around the puzzle, kept as SCREENS/<name>.png (the window's own
# 1024 by 768 picture) for a person to look at. One run of the real game, as the saved
# player Ann, walks the title (title), the options (options) and their help (help), the
# player list (players), the pack list (packs), pack 1's level list (levels), the pause
# menu over level 1 (pause), the finish window after level 1 is won by dragging its filled
# runs (finish), the shop (shop) and the trophies (trophies). Each picture is taken once the
# game reports the window open and is checked for its heading's or panel's colour where the
# window's description puts it.
#   menu_screens_e2e.sh GAME WM_CLOSE SCREENS
set -u
game=$(realpath "$1")
wm_close=$(realpath "$2")
screens=$3
build=$(dirname "$game")
resources="$build/Resources"
here=$(dirname "$(realpath "$0")")
points="$here/../support/click_point.py"

# shellcheck source=../support/display.sh
. "$here/../support/display.sh"
# shellcheck source=../support/game_input.sh
. "$here/../support/game_input.sh"

mkdir -p "$screens"
screens=$(realpath "$screens")
export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
profile_dir="$XDG_DATA_HOME/KavGames/Nonograms"

# --- the game's reports ---------------------------------------------------------------------

report_count() { grep -acx -- "$1" "$work/program.err"; }
# counted_or_ended LINE COUNT: the game reported the line COUNT times, or has ended.
counted_or_ended() { [ "$(report_count "$1")" -ge "$2" ] || program_ended; }
# wait_count LINE COUNT: polls until the game reported the line COUNT times.
wait_count() {
    poll counted_or_ended "$1" "$2"
    [ "$(report_count "$1")" -ge "$2" ] && return 0
    program_running || fail "the game ended before \"$1\""
    fail "\"$1\" reported $(report_count "$1") times, expected $2"
}
wait_report() { wait_count "$1" 1; }

# --- input ------------------------------------------------------------------------------------

# drag_run X1 X2 Y: the square tool dragged along a row from the cell at X1 to the one at X2.
drag_run() {
    xdotool mousemove --window "$window" "$1" "$3"
    sleep 0.15
    xdotool mousedown 1
    sleep 0.1
    xdotool mousemove --window "$window" $((($1 + $2) / 2)) "$3"
    sleep 0.05
    xdotool mousemove --window "$window" "$2" "$3"
    sleep 0.15
    xdotool mouseup 1
    sleep 0.1
}

# filled_runs LEVEL_FILE: the level's filled runs, one "X1 X2 Y" line each, row by row.
filled_runs() {
    point cells "$resources" "$1" | awk '
        function close_run() { if (start != "") print start, last, row; start = "" }
        $2 != row { close_run(); row = $2 }
        $3 == 100 { if (start == "") start = $1; last = $1; next }
        { close_run() }
        END { close_run() }'
}

# --- pictures ---------------------------------------------------------------------------------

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
# keep NAME WHAT X Y HALF_W HALF_H R G B [...]: screenshots until every listed box shows its
# colour (a window slides or fades in for a moment), then keeps the picture as NAME.png.
keep() {
    local name=$1 what=$2
    shift 2
    local ok=
    poll shows_all "$@" && ok=1
    cp "$shot" "$screens/$name.png"
    [ -n "$ok" ] || fail "$name.png does not show $what"
    echo "$name.png: $what"
}
# shows_all X Y HALF_W HALF_H R G B [...]: a fresh screenshot shows every listed box's colour.
shows_all() {
    local probes=("$@") i
    screenshot
    for ((i = 0; i < ${#probes[@]}; i += 7)); do
        region_has "${probes[@]:i:7}" || return 1
    done
}
# heading_at FILE ID: where the window's heading label stands.
heading_at() { point widget "$resources" "$1" "$2"; }

# Colours of the shipped art.
ink=(38 43 61)
paper=(246 241 231)
teal=(42 157 143)
gold=(233 196 106)
lock=(138 132 116)

# --- the walk ---------------------------------------------------------------------------------

start_xvfb 1024x768
mkdir -p "$profile_dir"
printf '%s\n' '<?xml version="1.0"?>' '<Players current="Ann"><player name="Ann" sound_volume="1" music_volume="0.5">' \
    '<playeritems><item name="life" count="5"/></playeritems>' \
    '<health increment="true" count="5" countdown="1200" time_refill_heart="1200"/>' \
    '</player><player name="Bob"/></Players>' >"$profile_dir/players.xml"
start_game_from_build

wait_report "open.Title"
read -r hx hy < <(heading_at title.xml 4)
# The pointer may rest on Play, so the teal is looked for on Options.
read -r bx by < <(heading_at title.xml 2)
keep title "the game's name in paper over teal buttons" \
    "$hx" "$hy" 150 20 "${paper[@]}" $((bx - 60)) "$by" 8 8 "${teal[@]}"

press title.xml Title 2
wait_report "open.Options"
read -r hx hy < <(heading_at options.xml 20)
keep options "the heading in ink on its panel" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$hx" $((hy + 60)) 100 8 "${paper[@]}"

press options.xml Options 5
wait_report "open.Help"
read -r hx hy < <(heading_at help.xml 20)
keep help "the heading in ink on its panel" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$hx" $((hy - 30)) 100 6 "${paper[@]}"
press help.xml Help 2
wait_count "open.Options" 2
press options.xml Options 4
wait_count "close.Options" 2

# The "change player" line below the greeting opens the list.
press_until 512 168 "open.Players"
read -r hx hy < <(heading_at players.xml 2)
keep players "the heading in ink on its panel" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$hx" $((hy - 30)) 100 6 "${paper[@]}"
press players.xml Players 8
wait_report "close.Players"

press title.xml Title 1
wait_report "open.Packs"
wait_report "open.Pack_Title"
read -r hx hy < <(heading_at pack_title.xml 1)
read -r px py < <(point grid "$resources" data/share/main/windows/pack_pages.xml 0 220 170 6)
keep packs "the heading in paper and pack 1's open card" "$hx" "$hy" 100 16 "${paper[@]}" \
    $((px - 88)) $((py + 72)) 4 4 "${paper[@]}"

# shellcheck disable=SC2046
press_until "$px" "$py" "open.Levels"
wait_report "open.Level_Title"
read -r hx hy < <(heading_at level_title.xml 1)
read -r lx ly < <(point grid "$resources" pack01/main/pages.xml 0)
keep levels "the heading in paper and level 1's open cell" "$hx" "$hy" 100 16 "${paper[@]}" \
    $((lx - 36)) $((ly + 32)) 4 4 "${paper[@]}"

# A level's card reports the fade it starts, which covers the screen.
press_until "$lx" "$ly" "open.Fade_Transition"
wait_report "open.GP_Tutorial_Question"
press tutorial_question.xml GP_Tutorial_Question 4
wait_report "open.GP_Start"
press gp_start.xml GP_Start 1
wait_report "close.GP_Start"
# shellcheck disable=SC2046
press_until $(point control "$resources" control_pause_button.xml) "open.GP_Menu"
read -r hx hy < <(heading_at gp_menu.xml 20)
keep pause "the heading in ink on its panel" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$hx" $((hy - 30)) 100 6 "${paper[@]}"
press gp_menu.xml GP_Menu 1
wait_report "close.GP_Menu"

# The win: every filled run dragged open. Should a drag be lost on a slow frame, the runs
# are dragged again, each time with more patience (an open cell stays open).
won() { [ "$(report_count open.Trophy_Get)" -gt 0 ] || [ "$(report_count open.GP_Finish)" -gt 0 ]; }
patience=10
end=$((SECONDS + display_deadline))
while [ "$SECONDS" -lt "$end" ]; do
    # A window that opens over the board meanwhile takes no drag meant for the cells.
    while read -r x1 x2 y; do
        won && break
        drag_run "$x1" "$x2" "$y"
    done < <(filled_runs pack01/001.xml)
    poll -t "$patience" won && break
    patience=$((patience * 2))
done
# The trophy's pop-up, unless a drag already closed it.
[ "$(report_count open.Trophy_Get)" -gt "$(report_count close.Trophy_Get)" ] &&
    press trophy_get.xml Trophy_Get 1
wait_report "open.GP_Finish"
read -r hx hy < <(heading_at gp_finish.xml 9)
read -r sx sy < <(heading_at gp_finish.xml 23)
keep finish "the heading in ink and the third star filled" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$sx" "$sy" 4 4 "${gold[@]}"
press gp_finish.xml GP_Finish 3
wait_count "open.Levels" 2

press sidebar.xml Sidebar 6
wait_report "open.Shop"
read -r hx hy < <(heading_at shop.xml 20)
keep shop "the heading in ink on its panel" "$hx" "$hy" 100 16 "${ink[@]}" \
    "$hx" $((hy - 30)) 100 6 "${paper[@]}"
press shop.xml Shop 1
wait_report "close.Shop"

press sidebar.xml Sidebar 3
wait_report "open.Trophy"
wait_report "open.Trophy_Title"
read -r hx hy < <(heading_at trophy_title.xml 1)
read -r tx ty < <(point item "$resources" trophy.xml trophy_pages.xml 0 0)
keep trophies "the heading in paper and the first trophy's lock" "$hx" "$hy" 100 16 \
    "${paper[@]}" "$tx" $((ty + 7)) 3 3 "${lock[@]}"

"$wm_close" "$window" || fail "the close request could not be sent"
wait_exit
[ "$status" -eq 148 ] || fail "exit status $status"
echo "PASS: pictures of the menu screens in $screens"
