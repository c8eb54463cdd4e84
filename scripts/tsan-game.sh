#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# The game drive of scripts/tsan.sh: the real game under an Xvfb server of its own, with
# real X input, from its start through the loading screen to the title, a focus loss there
# (players.xml and game.xml are saved), a new player "Tester", pack 1, level 1 (no lessons)
# running, a second focus loss (the pause menu opens and the game saves again), then a close
# request, which must end the game with status 148. Every step waits for the game's own
# report or file, however slow the sanitized game runs.
#   tsan-game.sh GAME WM_CLOSE
set -u
game=$(realpath "$1")
wm_close=$(realpath "$2")
build=$(dirname "$game")
resources="$build/Resources"
support="$(dirname "$(realpath "$0")")/../tests/support"
points="$support/click_point.py"
scenario=tsan

# shellcheck source=../tests/support/display.sh
. "$support/display.sh"
# shellcheck source=../tests/support/game_input.sh
. "$support/game_input.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
user_files="$XDG_DATA_HOME/KavGames/Nonograms"

reported() { grep -qx -- "$1" "$work/program.err"; }
report_count() { grep -cx -- "$1" "$work/program.err"; }

# wait_for SECONDS WHAT COMMAND...: polls until the command succeeds while the game runs.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "the game ended before $what"
        sleep 0.1
    done
    fail "no $what within $seconds s"
}
wait_report() { wait_for "${2:-120}" "\"$1\"" reported "$1"; }

saved_files() { [ -s "$user_files/players.xml" ] && [ -s "$user_files/game.xml" ]; }

# lose_focus: the focus goes to the window (so that it can be lost) and then to the root.
lose_focus() {
    xdotool windowfocus --sync "$window" 2>/dev/null
    xdotool windowfocus "$root_window"
}

start_xvfb 1024x768
root_window=$(xwininfo -root | awk '/Window id:/ { print $4 }')
start_game_from_build

wait_report "open.Title" 180
[ -e "$user_files/players.xml" ] && fail "players.xml was written before the focus left"
lose_focus
wait_for 60 "save at the title's focus loss" saved_files
xdotool windowfocus --sync "$window" 2>/dev/null

press title.xml Title 1
wait_report "open.Players_EditBox"
# Keys typed while the question still moves in are lost: the name is typed again until OK
# takes it.
for _ in $(seq 20); do
    sleep 0.5
    xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
    xdotool type --delay 80 "Tester"
    press players_editbox.xml Players_EditBox 3
    for _ in $(seq 50); do
        reported "open.Packs" && break 2
        sleep 0.1
    done
done
wait_report "open.Packs"
# shellcheck disable=SC2046
press_until $(point grid "$resources" data/share/main/windows/pack_pages.xml 0 220 170 6) "open.Levels"
# shellcheck disable=SC2046
press_until $(point grid "$resources" pack01/main/pages.xml 0) "open.GP_Tutorial_Question"
press tutorial_question.xml GP_Tutorial_Question 4
wait_report "open.GP_Start"
press gp_start.xml GP_Start 1
wait_report "close.GP_Start"

# The saved files go, so that the second save shows by their coming back.
rm "$user_files/players.xml" "$user_files/game.xml"
lose_focus
wait_report "open.GP_Menu"
wait_for 60 "save at the level's focus loss" saved_files

"$wm_close" "$window" || fail "could not send the close request"
for _ in $(seq 600); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$program_pid" 2>/dev/null && fail "the game did not end within 60 s of the close request"
wait "$program_pid"
status=$?
program_pid=
[ "$status" -eq 148 ] || fail "exit status $status, expected 148"
echo "PASS: title, focus-loss save, new player, pack 1, level 1, second focus-loss save, closed with 148"
