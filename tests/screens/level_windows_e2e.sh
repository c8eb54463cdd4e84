#!/usr/bin/env bash
# The windows around a level in the real game, driven with X input from the title on, as a
# new player: name "Tester", pack 1, level 1, no to the lessons question.
#   level_windows_e2e.sh SCENARIO GAME WM_CLOSE
# finish:  the level intro stays 5 s, then the level is solved without errors: the trophy
#          pop-up comes before the finish window, which shows three filled stars; players.xml
#          holds 3 stars, a time without the intro's 5 s and more than 100 coins; the finish
#          window's 3 goes to the level list and the sidebar's 3 to the trophies, where the
#          trophy just won stands open.
# pause:   the pause menu resumes; restart asks, no keeps the menu, yes costs a heart (4);
#          leaving asks, yes goes to the level list and costs another (3).
# options: the music slider dragged to 0 and OK: music_volume 0 and silence in the sound
#          output; the sound slider dragged and Cancel: sound_volume as it was.
# loss:    wrong moves up to the allowed errors: the second chance question, whose "try
#          again" restarts the level at a heart's cost; with no hearts left, the same answer
#          leads to confirm_restart_health_is_empty, whose OK goes to the level list.
# shop:    after a win Next opens the next level's intro; the shop opened from the pause
#          menu closes back to it; after a heart is lost the heart refill buys it back for
#          150 coins.
set -u
scenario=$1
game=$(realpath "$2")
wm_close=$(realpath "$3")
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
export XDG_DATA_HOME="$work/user"
# OpenAL Soft writes what it plays into a wave file.
printf '[general]\ndrivers = wave\n[wave]\nfile = %s\n' "$work/sound.wav" >"$work/alsoft.conf"
export ALSOFT_CONF="$work/alsoft.conf"
export ALSOFT_DRIVERS=wave

players="$work/user/KavGames/Nonograms/players.xml"

# --- the game and its reports ---------------------------------------------------------------

start_game() {
    start_game_from_build
}

# reported LINE: the game reported the line (an exact report such as "open.GP_Menu"). The
# game's standard error is read as text whatever else it holds.
reported() { grep -aqx -- "$1" "$work/program.err"; }
# report_count LINE: how often it was reported.
report_count() { grep -acx -- "$1" "$work/program.err"; }

# reported_or_ended LINE: the game reported the line, or has ended (and never will).
reported_or_ended() { reported "$1" || program_ended; }
# wait_report LINE: polls until the game reports the line.
wait_report() {
    poll reported_or_ended "$1"
    reported "$1" && return 0
    program_running || fail "the game ended before \"$1\""
    fail "no \"$1\" reported"
}

# counted LINE COUNT: the line was reported COUNT times or more.
counted() { [ "$(report_count "$1")" -ge "$2" ]; }
# wait_count LINE COUNT: polls until the line was reported COUNT times.
wait_count() {
    poll counted "$1" "$2" || fail "\"$1\" reported $(report_count "$1") times, expected $2"
}

# --- input ------------------------------------------------------------------------------------

# cell_click X Y: the board takes a press where the pointer stands, without a rest.
cell_click() {
    xdotool mousemove --window "$window" "$1" "$2" mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.05
}

# drag_slider WINDOW_FILE NAME ID OFFSET TO_X: drags the slider's runner (OFFSET from the
# slider's middle, where its value puts it) to TO_X, again while the game reports no release
# of the runner (a window still moving in takes no press; a drag it took moved the runner,
# so a second one would miss it).
drag_slider() {
    local file=$1 name=$2
    shift 2
    until_reported "click.$name.$1" "dragging slider $1 of $name" drag_runner "$file" "$@"
}
drag_runner() {
    local x y
    read -r x y < <(point widget "$resources" "$1" "$2")
    local from=$(( x + $3 ))
    xdotool mousemove --window "$window" "$from" "$y"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.1
    for step in 1 2 3 4 5 6; do
        xdotool mousemove --window "$window" $(( from + (${4} - from) * step / 6 )) "$y"
        sleep 0.1
    done
    xdotool mouseup 1
    sleep 0.1
}

# --- screenshots ------------------------------------------------------------------------------

screenshot() { xwd -root -silent | /usr/bin/convert xwd:- "$work/screen.png"; }
pixel() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}
# gold R,G,B: the star and trophy gold (#E9C46A).
gold() { IFS=, read -r r g b <<<"$1"; [ "$r" -gt 200 ] && [ "$g" -gt 170 ] && [ "$b" -lt 140 ]; }
# lock_grey R,G,B: the lock of a closed trophy (#8A8474).
lock_grey() {
    IFS=, read -r r g b <<<"$1"
    [ $((r - 138)) -le 8 ] && [ $((138 - r)) -le 8 ] && [ $((g - 132)) -le 8 ] &&
        [ $((132 - g)) -le 8 ] && [ $((b - 116)) -le 8 ] && [ $((116 - b)) -le 8 ]
}
# shows TEST X Y: a fresh screenshot's pixel passes TEST (a function of "R,G,B").
shows() {
    screenshot
    "$1" "$(pixel "$2" "$3")"
}
# wait_gold X Y: screenshots until the pixel turns gold.
wait_gold() {
    poll shows gold "$1" "$2" && return 0
    [ -n "${KAV_SCREENSHOTS:-}" ] && cp "$work/screen.png" "$KAV_SCREENSHOTS/$scenario-failed.png"
    fail "($1,$2) is $(pixel "$1" "$2"), not gold"
}

# page_at_rest LOCK_X LOCK_Y X Y: a fresh screenshot shows a lock at (LOCK_X, LOCK_Y) and
# the same colour at (X, Y) as the screenshot before.
page_at_rest() {
    local before
    before=$(pixel "$3" "$4" 2>/dev/null)
    screenshot
    lock_grey "$(pixel "$1" "$2")" && [ "$(pixel "$3" "$4")" = "$before" ]
}

# snap NAME: with KAV_SCREENSHOTS set, a screenshot kept there as NAME.png (for a person to
# look at; the checks do not read it).
snap() {
    [ -n "${KAV_SCREENSHOTS:-}" ] || return 0
    sleep 0.7
    screenshot
    cp "$work/screen.png" "$KAV_SCREENSHOTS/$1.png"
}

# --- players.xml --------------------------------------------------------------------------------

# saved XPATH: a value of the saved profile.
saved() { xmllint --xpath "string($1)" "$players" 2>/dev/null; }
level_value() { saved "//player//level[@name='$1']/param[@key='$2']/@value"; }
statistic() { saved "//player/statistic/param[@key='$1']/@value"; }
hearts() { saved "//player/health/@count"; }
volume() { saved "//player/@$1_volume"; }
# saved_as EXPRESSION EXPECTED: the saved value (a function call) equals EXPECTED.
saved_as() { [ "$(eval "$1")" = "$2" ]; }
# wait_saved EXPRESSION EXPECTED: polls until the saved value equals EXPECTED.
wait_saved() {
    poll saved_as "$1" "$2" && return 0
    fail "$1 is '$(eval "$1")', expected '$2'"
}

# --- the way in ---------------------------------------------------------------------------------

# enter_level: from the title as a new player into level 1 of pack 1, its intro open.
enter_level() {
    start_game
    wait_report "open.Title"
    press title.xml Title 1
    wait_report "open.Players_EditBox"
    type_name "Tester"
    press players_editbox.xml Players_EditBox 3
    wait_report "open.Packs"
    # A card of a list reports no click of its own: what it opens at once is its report (the
    # level list; for a level, the fade that covers the screen, so a second click cannot
    # reach what comes next).
    # shellcheck disable=SC2046
    press_until $(point grid "$resources" data/share/main/windows/pack_pages.xml 0 220 170 6) "open.Levels"
    # shellcheck disable=SC2046
    press_until $(point grid "$resources" pack01/main/pages.xml 0) "open.Fade_Transition"
    wait_report "open.GP_Tutorial_Question"
    press tutorial_question.xml GP_Tutorial_Question 4
    wait_report "open.GP_Start"
}

# play: closes the level intro, so the level runs.
play() {
    press gp_start.xml GP_Start 1
    wait_count "close.GP_Start" "${1:-1}"
}

# open_cells TYPE [REPORT]: clicks every cell of pack01.001 of that type with the square tool;
# it stops once the game has reported REPORT, so that no click meant for a cell lands on a
# window that opened over the board meanwhile.
open_cells() {
    while read -r x y type; do
        [ -n "${2:-}" ] && reported "$2" && return 0
        [ "$type" = "$1" ] && cell_click "$x" "$y"
    done < <(point cells "$resources" pack01/001.xml)
}

# wave_grew_past SIZE: the sound output has written two and a half seconds past SIZE bytes.
wave_grew_past() {
    python3 - "$work/sound.wav" "$1" <<'PY'
import os, struct, sys
path, start = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read(64)
fmt = data.find(b"fmt ")
channels, rate = struct.unpack_from("<HI", data, fmt + 10)
bits = struct.unpack_from("<H", data, fmt + 22)[0]
sys.exit(0 if os.path.getsize(path) >= start + rate * 5 // 2 * channels * bits // 8 else 1)
PY
}

pause_menu() {
    # shellcheck disable=SC2046
    press_until $(point control "$resources" control_pause_button.xml) "open.GP_Menu"
    sleep 0.6
}

solve_level() {
    play
    local started patience=10 end=$((SECONDS + display_deadline))
    started=$(date +%s.%N)
    # The pop-up comes a few seconds after the win, once the closing sweep has run. Only when
    # it has not come by then is a click taken for missed and the cells given again (an open
    # cell takes no second one), each time with more patience.
    while [ "$SECONDS" -lt "$end" ]; do
        open_cells 100 "open.Trophy_Get"
        solved_in=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')
        poll -t "$patience" reported "open.Trophy_Get" && return 0
        patience=$((patience * 2))
    done
    fail "no \"open.Trophy_Get\" reported"
}

# close_trophy: the trophy's pop-up closed with its button, unless a click already closed it.
close_trophy() {
    [ "$(report_count close.Trophy_Get)" -ge "$(report_count open.Trophy_Get)" ] && return 0
    press trophy_get.xml Trophy_Get 1
}

# refill_bought X Y: the hearts are full, else the refill at (X, Y) is clicked once more.
refill_bought() {
    [ "$(hearts)" = 5 ] && return 0
    click_at "$1" "$2"
    return 1
}

# --- the scenarios ------------------------------------------------------------------------------

case "$scenario" in
finish)
    start_xvfb 1024x768
    enter_level
    sleep 5
    solve_level
    snap trophy_get
    close_trophy
    wait_report "open.GP_Finish"
    # The third star appears last, two star times after the first.
    read -r sx sy < <(point widget "$resources" gp_finish.xml 23)
    wait_gold "$sx" "$sy"
    read -r sx sy < <(point widget "$resources" gp_finish.xml 21)
    gold "$(pixel "$sx" "$sy")" || fail "the first star is not filled"
    cp "$work/screen.png" "${KAV_SCREENSHOTS:-$work}/finish.png" 2>/dev/null
    wait_saved 'level_value pack01.001 stars' 3
    time=$(level_value pack01.001 time)
    # Game time runs no faster than the clock, so a time that counted the 5 s intro would
    # exceed the clock's time from the intro's end to the last cell.
    awk -v t="$time" -v s="$solved_in" 'BEGIN { exit !(t > 0 && t < s + 2) }' ||
        fail "the level time $time does not leave out the intro (solved in about ${solved_in} s)"
    [ "$(statistic money)" -gt 100 ] || fail "money $(statistic money), expected more than 100"
    press gp_finish.xml GP_Finish 3
    wait_report "open.Levels"
    sleep 0.6
    press sidebar.xml Sidebar 3
    wait_report "open.Trophy"
    wait_report "open.Trophy_Title"
    sleep 0.8
    # The time trophy is the eleventh: item 2 of the second page.
    # shellcheck disable=SC2046
    press_until $(point widget "$resources" trophy.xml 32) "click.Trophy.30"
    # Where a closed trophy shows its lock, the time trophy shows its own picture: once the
    # second page has slid in (a closed trophy in its first place, and the time trophy's
    # place the same in two pictures in a row), that place shows no lock.
    read -r lx ly < <(point item "$resources" trophy.xml trophy_pages.xml 0 0)
    read -r tx ty < <(point item "$resources" trophy.xml trophy_pages.xml 2 1)
    poll page_at_rest "$lx" $((ly + 7)) "$tx" $((ty + 7)) || fail "no closed trophy where one is expected"
    cp "$work/screen.png" "${KAV_SCREENSHOTS:-$work}/trophy.png" 2>/dev/null
    lock_grey "$(pixel "$tx" $((ty + 7)))" && fail "the time trophy is shown closed"
    ;;
pause)
    start_xvfb 1024x768
    enter_level
    play
    pause_menu
    snap gp_menu
    press gp_menu.xml GP_Menu 1
    wait_report "close.GP_Menu"
    pause_menu
    press gp_menu.xml GP_Menu 2
    wait_report "open.Confirm_Restart_Level"
    snap confirm_restart_level
    press confirm_restart_level.xml Confirm_Restart_Level 4
    wait_report "close.Confirm_Restart_Level"
    reported "close.GP_Menu" && [ "$(report_count close.GP_Menu)" -gt 1 ] && fail "no closed the menu"
    sleep 0.5
    press gp_menu.xml GP_Menu 2
    wait_count "open.Confirm_Restart_Level" 2
    press confirm_restart_level.xml Confirm_Restart_Level 3
    wait_count "close.GP_Menu" 2
    wait_saved hearts 4
    pause_menu
    press gp_menu.xml GP_Menu 3
    wait_report "open.Confirm_Close_Lvl"
    snap confirm_close_lvl
    press confirm_close_lvl.xml Confirm_Close_Lvl 3
    wait_report "open.Levels"
    wait_saved hearts 3
    snap sidebar
    ;;
options)
    start_xvfb 1024x768
    enter_level
    play
    pause_menu
    press gp_menu.xml GP_Menu 4
    wait_report "open.Options"
    sleep 0.6
    snap options
    music=$(volume music)
    # The runner stands at the music volume along the slider's 214-pixel track.
    offset=$(awk -v v="$music" 'BEGIN { printf "%d", (v - 0.5) * 214 }')
    read -r mx _ < <(point widget "$resources" options.xml 10)
    drag_slider options.xml Options 10 "$offset" $((mx - 200))
    press options.xml Options 3
    wait_report "close.Options"
    wait_saved "volume music" 0
    # From half a second after OK on, two seconds of output: nothing but silence.
    size=$(stat -c %s "$work/sound.wav")
    poll wave_grew_past "$size" || fail "the sound output stopped"
    python3 - "$work/sound.wav" "$size" <<'PY' || fail "music still plays after its volume went to 0"
import struct, sys
path, start = sys.argv[1], int(sys.argv[2])
data = open(path, "rb").read()
# 44.1 kHz float or 16-bit stereo: skip half a second past the point, read two seconds.
fmt = data.find(b"fmt ")
channels, rate = struct.unpack_from("<HI", data, fmt + 10)
bits = struct.unpack_from("<H", data, fmt + 22)[0]
frame = channels * bits // 8
begin = start + rate // 2 * frame
chunk = data[begin:begin + 2 * rate * frame]
if len(chunk) < rate * frame:
    sys.exit("too little output")
if bits == 16:
    peak = max(abs(v) for v in struct.unpack("<%dh" % (len(chunk) // 2), chunk)) / 32768.0
else:
    peak = max(abs(v) for v in struct.unpack("<%df" % (len(chunk) // 4), chunk))
sys.exit(0 if peak < 0.01 else "peak %.3f" % peak)
PY
    sound=$(volume sound)
    press gp_menu.xml GP_Menu 4
    wait_count "open.Options" 2
    sleep 0.6
    offset=$(awk -v v="$sound" 'BEGIN { printf "%d", (v - 0.5) * 214 }')
    read -r sx _ < <(point widget "$resources" options.xml 9)
    drag_slider options.xml Options 9 "$offset" $((sx - 150))
    press options.xml Options 4
    wait_count "close.Options" 2
    press gp_menu.xml GP_Menu 1
    wait_count "close.GP_Menu" 1
    # Leaving the level saves: the sound volume is the one from before the drag.
    pause_menu
    press gp_menu.xml GP_Menu 3
    press confirm_close_lvl.xml Confirm_Close_Lvl 3
    wait_report "open.Levels"
    [ "$(volume sound)" = "$sound" ] || fail "sound_volume $(volume sound), expected $sound after Cancel"
    ;;
loss)
    start_xvfb 1024x768
    enter_level
    play
    for round in 1 2 3 4 5 6; do
        # Three errors are allowed: the empty cells opened with the square tool.
        open_cells 101
        wait_count "open.Confirm_SecondChance" "$round"
        reported "open.Confirm_Restart_Finish" && fail "the restart question came before the second chance"
        wait_saved hearts $((5 - round))
        # The loss questions appear two seconds after the loss.
        [ "$round" -eq 1 ] && [ -n "${KAV_SCREENSHOTS:-}" ] && sleep 2 && snap second_chance
        if [ "$round" -lt 5 ]; then
            press confirm_second_chance.xml Confirm_SecondChance 3
            wait_count "close.Confirm_SecondChance" "$round"
            sleep 0.5
        else
            press confirm_second_chance.xml Confirm_SecondChance 3
            wait_report "open.confirm_restart_health_is_empty"
            [ -n "${KAV_SCREENSHOTS:-}" ] && sleep 2
            snap health_is_empty
            press confirm_restart_health_is_empty.xml confirm_restart_health_is_empty 3
            wait_report "open.Levels"
            break
        fi
    done
    ;;
shop)
    start_xvfb 1024x768
    enter_level
    solve_level
    close_trophy
    wait_report "open.GP_Finish"
    press gp_finish.xml GP_Finish 1
    wait_count "open.GP_Start" 2
    play 2
    pause_menu
    press gp_menu.xml GP_Menu 5
    wait_report "open.Shop"
    sleep 0.6
    screenshot
    cp "$work/screen.png" "${KAV_SCREENSHOTS:-$work}/shop.png" 2>/dev/null
    press shop.xml Shop 1
    wait_report "close.Shop"
    sleep 0.3
    reported "close.GP_Menu" && fail "closing the shop closed the pause menu"
    press gp_menu.xml GP_Menu 2
    press confirm_restart_level.xml Confirm_Restart_Level 3
    wait_saved hearts 4
    money=$(statistic money)
    [ "$money" -ge 150 ] || fail "only $money coins, the refill costs 150"
    pause_menu
    press gp_menu.xml GP_Menu 5
    wait_count "open.Shop" 2
    sleep 0.6
    # The hearts refill is the third good; its button takes no click once the hearts are full.
    read -r bx by < <(point item "$resources" shop.xml shop_pages.xml 2 1)
    poll refill_bought "$bx" "$by"
    wait_saved hearts 5
    wait_saved 'statistic money' $((money - 150))
    snap shop_bought
    ;;
*)
    fail "unknown scenario"
    ;;
esac

# With KAV_SCREENSHOTS set, the game's reports are kept there beside the screenshots.
[ -n "${KAV_SCREENSHOTS:-}" ] && cp "$work/program.err" "$KAV_SCREENSHOTS/$scenario.err"

# The window manager's close request ends the game.
"$wm_close" "$window" || fail "the close request could not be sent"
wait_exit
[ "$status" -eq 148 ] || fail "exit status $status"
echo "PASS ($scenario)"
