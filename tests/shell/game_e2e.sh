#!/usr/bin/env bash
# Runs the real game from start-up to its first screen, under an Xvfb server of its own, with
# the window manager's reports and the message boxes on standard error and OpenAL Soft
# writing a wave file.
#   game_e2e.sh SCENARIO GAME WM_CLOSE RESOURCES
# splashes:      a copy of the data whose loading screen lists two splashes: the maker's card
#                shows first (its accent at the centre, the backdrop in a corner), and a
#                click brings the second (paper at the centre); each splash would stay ten
#                minutes on its own.
# title:         on the shipped data, without input, the fade opens and then "Title", no
#                sooner than 1.5 s after the splash appeared; the caption is "Nonograms", the
#                game's cursor is drawn under the pointer and the music plays.
# focus_save:    at the title the focus moves to the root window: players.xml and the user's
#                game.xml appear while the game runs; a close request then gives 148.
# close_splash:  a close request during the splash gives 148 and a prepared players.xml
#                keeps its player.
# load_failures: without the trophy file the box names it, the status is 108, the prepared
#                players.xml stays as it was and no game.xml is written; without sound.xml its
#                box and 255; with the edition "nosuch" the editions file's box and 108.
set -u
scenario=$1
game=$(realpath "$2")
wm_close=$(realpath "$3")
resources=$(realpath "$4")

# shellcheck source=../support/display.sh
. "$(dirname "$0")/../support/display.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export XDG_DATA_HOME="$work/user"
cat >"$work/alsoft.conf" <<CONF
[general]
drivers = wave
[wave]
file = $work/out.wav
CONF
export ALSOFT_CONF="$work/alsoft.conf"
export ALSOFT_DRIVERS=wave
user_files="$XDG_DATA_HOME/KavGames/Nonograms"
loading="$work/Resources/data/share/main/other/screen_loading.xml"

# start_game: the game started from $work (which holds Resources/), its stderr in
# $work/program.err.
start_game() {
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
}

# wait_game_window: the game's visible window id (wait_window) and its position (wx, wy).
wait_game_window() {
    wait_window
    read -r wx wy < <(xdotool getwindowgeometry "$window" | awk '/Position/ { split($2, p, ","); print p[1], p[2] }')
}

# reported LINE: the game has printed the report line.
reported() { grep -qx "$1" "$work/program.err"; }
# wait_report LINE: waits until the game has printed the report line.
wait_report() { poll reported "$1" || fail "no report '$1'"; }

# window_pixel X Y: the colour at that point of the game's picture, from a fresh screenshot.
window_pixel() {
    xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+$((wx + $1))+$((wy + $2))" -depth 8 txt:- |
        tail -n 1 | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p'
}

# near R,G,B R,G,B: the two colours differ by at most 12 in each channel.
near() {
    local r1 g1 b1 r2 g2 b2
    IFS=, read -r r1 g1 b1 <<<"$1"
    IFS=, read -r r2 g2 b2 <<<"$2"
    [ -n "$r1" ] || return 1
    local d
    for d in $((r1 - r2)) $((g1 - g2)) $((b1 - b2)); do
        [ "${d#-}" -le 12 ] || return 1
    done
}

# shows X Y COLOUR: a fresh screenshot shows the colour at that point of the picture.
shows() {
    colour=$(window_pixel "$1" "$2")
    near "$colour" "$3"
}
# wait_pixel X Y COLOUR: screenshots until the picture's point shows the colour.
wait_pixel() { poll shows "$1" "$2" "$3"; }

# music_written: the wave file holds sound louder than silence.
music_written() {
    python3 - "$work/out.wav" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
at = data.find(b"data")
assert at > 0
samples = data[at + 8:]
peak = max((abs(struct.unpack_from("<h", samples, i)[0]) for i in range(0, len(samples) - 1, 2)), default=0)
assert peak > 100, peak
PY
}

accent="42,157,143"  # #2A9D8F
paper="246,241,231"  # #F6F1E7
backdrop="46,52,64"  # #2E3440, the splash backdrop
white="255,255,255"

both_saved() { [ -e "$user_files/players.xml" ] && [ -e "$user_files/game.xml" ]; }

prepare_player() {
    mkdir -p "$user_files"
    cat >"$user_files/players.xml" <<'XML'
<?xml version="1.0"?>
<Players current="Ann">
	<player name="Ann" sound_volume="0.5" music_volume="0.5" passed_tutorial="false" game_cursor="true" inapp_bought="false"/>
</Players>
XML
    cp "$user_files/players.xml" "$work/players.before"
}

scenario_splashes() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    # Long enough that only the click can move the splashes on, however slow the machine.
    python3 - "$loading" <<'PY'
import sys
path = sys.argv[1]
text = open(path).read()
second = """    <splash>
      <FILE>data/share/image/loading/splash_board.png</FILE>
      <HOT_SPOT>HS_MID</HOT_SPOT>
      <POS>512 384</POS>
    </splash>
  </splashes>"""
text = text.replace("  </splashes>", second).replace('time_per_splash="1.5"', 'time_per_splash="600"')
open(path, "w").write(text)
PY
    start_game
    wait_game_window
    wait_pixel 512 384 "$accent" || fail "splash 1 is not first: the centre is '$colour'"
    near "$(window_pixel 4 4)" "$backdrop" || fail "no splash backdrop in the corner"
    xdotool mousemove "$((wx + 200))" "$((wy + 200))" click 1
    wait_pixel 512 384 "$paper" || fail "the click did not bring splash 2: the centre is '$colour'"
    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
    echo "PASS: splash 1 first on its backdrop, a click brings splash 2"
}

scenario_title() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    start_game
    # The window stands in the middle of the desktop. The time is taken before each
    # screenshot, from the start on, so the splash was up no later than that time.
    local shown="" end=$((SECONDS + display_deadline))
    while [ "$SECONDS" -lt "$end" ]; do
        local before
        before=$(date +%s.%N)
        colour=$(xwd -root -silent | /usr/bin/convert xwd:- -crop "1x1+640+512" -depth 8 txt:- |
            tail -n 1 | sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\)).*/\1,\2,\3/p')
        if near "$colour" "$accent"; then
            shown=$before
            break
        fi
    done
    [ -n "$shown" ] || fail "the splash never showed"
    wait_game_window
    xdotool mousemove "$((wx + 300))" "$((wy + 500))"
    wait_report open.Fade_Transition
    wait_report open.Title
    local opened
    opened=$(date +%s.%N)
    grep -a -n "^open\." "$work/program.err" | head -n 2 | tr '\n' ' ' | grep -q "1:open.Fade_Transition 2:open.Title" ||
        fail "the fade did not open before the title: $(grep '^open' "$work/program.err")"
    python3 -c "import sys; sys.exit(0 if $opened - $shown >= 1.5 else 1)" ||
        fail "the title opened $(python3 -c "print(round($opened - $shown, 2))") s after the splash"

    title=$(xdotool getwindowname "$window")
    [ "$title" = "Nonograms" ] || fail "window title is '$title', expected 'Nonograms'"
    # The arrow's white inside, a few pixels below and right of its tip.
    wait_pixel 304 510 "$white" || fail "no game cursor under the pointer: '$colour'"
    poll music_written || fail "the wave file holds no music"
    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
    echo "PASS: the fade, then the title $(python3 -c "print(round($opened - $shown, 2))") s after the splash (1.5 at least), caption, cursor, music"
}

scenario_focus_save() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    start_game
    wait_game_window
    wait_report open.Title
    [ -e "$user_files/players.xml" ] && fail "players.xml was written before the focus left"
    xdotool windowfocus --sync "$window" 2>/dev/null
    root=$(xwininfo -root | awk '/Window id:/ { print $4 }')
    xdotool windowfocus "$root"
    poll both_saved
    kill -0 "$program_pid" 2>/dev/null || fail "the game ended"
    python3 - "$user_files/players.xml" "$user_files/game.xml" <<'PY' || fail "the saved files are not as expected"
import sys, xml.etree.ElementTree as ET
players = ET.parse(sys.argv[1]).getroot()
assert players.tag == "Players", players.tag
settings = {p.get("key"): p.get("value") for p in ET.parse(sys.argv[2]).getroot()}
assert settings.get("fullscreen") == "0", settings
PY
    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
    echo "PASS: a focus loss at the title saves players.xml and game.xml; closed with 148"
}

scenario_close_splash() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    prepare_player
    start_game
    wait_game_window
    wait_pixel 512 384 "$accent" || fail "the splash did not show"
    "$wm_close" "$window" || fail "could not send the close request"
    wait_exit
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
    grep -q 'name="Ann"' "$user_files/players.xml" || fail "the player is gone: $(cat "$user_files/players.xml")"
    echo "PASS: closed during the splash with 148, the player kept"
}

# run_failing EXPECTED_STATUS CAPTION: starts the game and waits for it to end with the status
# after the box with that caption.
run_failing() {
    start_game
    wait_exit
    [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"
    grep -qF "$2: " "$work/program.err" || fail "no box captioned '$2'"
}

scenario_load_failures() {
    start_xvfb 1280x1024
    cp -r "$resources" "$work/Resources"
    prepare_player
    rm "$work/Resources/data/share/main/other/trophies.xml"
    run_failing 108 "data/share/main/other trophies.xml"
    cmp -s "$user_files/players.xml" "$work/players.before" || fail "players.xml changed"
    [ -e "$user_files/game.xml" ] && fail "game.xml was written"

    rm -rf "$work/Resources"
    cp -r "$resources" "$work/Resources"
    rm "$work/Resources/data/share/main/other/sound.xml"
    run_failing 255 "data/share/main/other sound.xml"

    rm -rf "$work/Resources"
    cp -r "$resources" "$work/Resources"
    sed -i 's/key="edition" value="[^"]*"/key="edition" value="nosuch"/' "$work/Resources/game.xml"
    run_failing 108 "data/share/main/other editions.xml"
    cmp -s "$user_files/players.xml" "$work/players.before" || fail "players.xml changed"
    echo "PASS: the trophy file's box and 108 without a save, sound.xml's box and 255, the editions file's box and 108"
}

case "$scenario" in
splashes | title | focus_save | close_splash | load_failures) "scenario_$scenario" ;;
*) fail "unknown scenario (splashes, title, focus_save, close_splash, load_failures)" ;;
esac
