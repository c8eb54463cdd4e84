#!/usr/bin/env bash
# The real game losing its X server, under an Xvfb server of its own. A player (Ann) is in the
# user's players.xml before the game starts, and no game.xml: a game.xml afterwards is the
# game's own save.
#   display_loss_e2e.sh SCENARIO GAME RESOURCES
# swap:       at the title the server is stopped, the game's main thread is seen waiting on it
#             in the buffer swap, and the server is then killed: the I/O error is met inside
#             the swap. The game saves and is gone within 5 s with status 69, and says where
#             the display was lost; a run whose loss was met elsewhere is run again.
# unanswered: the same wait in the swap on a stopped server, then SIGTERM: the game cannot
#             answer, yet it saves and is gone within 5 s with status 69.
# quit:       SIGTERM at the title with the server running: the game shuts down as when its
#             window is closed, saves, and ends with 148.
# any_moment: the server is killed at moments spread from the start-up to the title: each
#             time the game is gone within 5 s and players.xml still holds the player.
set -u
scenario=$1
game=$(realpath "$2")
resources=$(realpath "$3")

# shellcheck source=../support/display.sh
. "$(dirname "$0")/../support/display.sh"
# A server that is stopped when the test ends would never take its SIGTERM.
trap 'kill -CONT "${xvfb_pid:-}" 2>/dev/null; cleanup' EXIT

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
readonly status_display_lost=69
readonly status_normal=148

# start_game: a fresh user folder holding Ann, the shipped data, a server and the game, whose
# stderr goes to $work/program.err.
start_game() {
    export XDG_DATA_HOME="$work/user"
    user_files="$XDG_DATA_HOME/KavGames/Nonograms"
    rm -rf "$XDG_DATA_HOME"
    mkdir -p "$user_files"
    cat >"$user_files/players.xml" <<'XML'
<?xml version="1.0"?>
<Players current="Ann">
	<player name="Ann" sound_volume="0.5" music_volume="0.5" passed_tutorial="false" game_cursor="true" inapp_bought="false"/>
</Players>
XML
    [ -d "$work/Resources" ] || cp -r "$resources" "$work/Resources"
    start_xvfb 1280x1024
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
}

# wait_report LINE SECONDS: waits until the game has printed the report line.
wait_report() {
    for _ in $(seq $(($2 * 20))); do
        grep -qx "$1" "$work/program.err" && return 0
        kill -0 "$program_pid" 2>/dev/null || fail "the game ended before '$1'"
        sleep 0.05
    done
    fail "no report '$1'"
}

wait_title() {
    wait_report open.Title 60
    [ -e "$user_files/game.xml" ] && fail "game.xml was written before the display went"
    return 0
}

# main_thread_syscall: the number of the system call the game's main thread is in.
main_thread_syscall() {
    cut -d ' ' -f 1 "/proc/$program_pid/task/$program_pid/syscall" 2>/dev/null
}

# stop_server_under_a_frame: stops the server and waits until the game's main thread waits on
# it (poll, where Xlib waits for the reply of the swap's XSync; ppoll counts too).
stop_server_under_a_frame() {
    kill -STOP "$xvfb_pid"
    for _ in $(seq 200); do
        case "$(main_thread_syscall)" in
        7 | 271) return 0 ;;
        esac
        sleep 0.05
    done
    fail "the main thread never waited on the stopped server (system call $(main_thread_syscall))"
}

kill_server() {
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=
}

# wait_gone SECONDS: the game ends within that time; sets status.
wait_gone() {
    local deadline
    deadline=$(($(date +%s%N) + $1 * 1000000000))
    while kill -0 "$program_pid" 2>/dev/null; do
        [ "$(date +%s%N)" -lt "$deadline" ] || fail "the game was still running $1 s later"
        sleep 0.05
    done
    wait "$program_pid"
    status=$?
    program_pid=
}

# expect_status STATUS
expect_status() {
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
}

# expect_player_kept: players.xml parses and holds Ann.
expect_player_kept() {
    python3 - "$user_files/players.xml" <<'PY' || fail "players.xml lost the player: $(cat "$user_files/players.xml")"
import sys, xml.etree.ElementTree as ET
players = ET.parse(sys.argv[1]).getroot()
assert players.tag == "Players", players.tag
assert [p.get("name") for p in players.iter("player")] == ["Ann"]
PY
}

# expect_saved: the game saved as it ended (game.xml is its own), and kept the player.
expect_saved() {
    [ -e "$user_files/game.xml" ] || fail "nothing was saved: no game.xml"
    expect_player_kept
}

scenario_swap() {
    local line=""
    for attempt in $(seq 5); do
        start_game
        wait_title
        stop_server_under_a_frame
        kill_server
        wait_gone 5
        expect_status "$status_display_lost"
        expect_saved
        line=$(grep '^display lost: ' "$work/program.err")
        [ "$line" = "display lost: the connection broke (in the buffer swap)" ] && break
        line=""
    done
    [ -n "$line" ] || fail "in 5 runs the I/O error was never met inside the swap"
    echo "PASS: killed while the swap waited on it (run $attempt): saved, gone with 69"
}

scenario_unanswered() {
    start_game
    wait_title
    stop_server_under_a_frame
    kill -TERM "$program_pid"
    wait_gone 5
    expect_status "$status_display_lost"
    expect_saved
    grep -qx "display lost: a request to end went unanswered (in the buffer swap)" "$work/program.err" ||
        fail "no line for the unanswered request"
    kill_server
    echo "PASS: SIGTERM while the swap waited on a stopped server: saved, gone with 69"
}

scenario_quit() {
    start_game
    wait_title
    kill -TERM "$program_pid"
    wait_gone 5
    expect_status "$status_normal"
    expect_saved
    grep -q '^display lost' "$work/program.err" && fail "a running display was taken as lost"
    echo "PASS: SIGTERM at the title: the usual shutdown saved, 148"
}

scenario_any_moment() {
    local statuses=""
    # From the window's first frames through the loading screen to the title.
    for delay in 0.3 0.8 1.5 2.5 4; do
        start_game
        sleep "$delay" # the moment of the loss, not a wait for something
        kill_server
        wait_gone 5
        expect_player_kept
        statuses="$statuses $status"
    done
    start_game
    wait_title
    kill_server
    wait_gone 5
    expect_status "$status_display_lost"
    expect_saved
    echo "PASS: killed at 0.3 to 4 s and at the title, gone within 5 s each time (statuses$statuses $status)"
}

case "$scenario" in
swap | unanswered | quit | any_moment) "scenario_$scenario" ;;
*) fail "unknown scenario (swap, unanswered, quit, any_moment)" ;;
esac
