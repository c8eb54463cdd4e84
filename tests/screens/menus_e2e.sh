#!/usr/bin/env bash
# Plays the menus of the real game end to end, under an Xvfb server of its own, with real X
# input, the window manager's reports on stderr and a user folder of its own.
#   menus_e2e.sh SCENARIO GAME WM_CLOSE RESOURCES
# new_player: the title opens; Play asks a name, "Bob." is typed (the full stop is refused)
#             and confirmed: players.xml holds one player "Bob", the current one, and the
#             pack list opens with pack 1 open and pack 2 closed. Pack 2 only says it is
#             closed; pack 1 opens the level list with level 2 closed; Next and Previous turn
#             its pages; the heart shows its note, which closes by itself; level 1 fades,
#             the list closes and a board takes a click.
# players:    with Ann (current) and Bob saved, the change line lights teal under the pointer
#             and opens the player list; "Ann" is refused as a new name; Bob is deleted, Cy
#             added and Ann deleted, which leaves Cy current; Exit, No keeps the title, Exit,
#             Yes ends the game with status 148.
# no_hearts:  a player without hearts picks level 1: the shop is offered, nothing fades.
# buy_pack:   pack 2 is sold for 50 coins (in a copy of the data): bought with the new
#             player's 100 coins, it opens and 50 coins are left.
set -u
scenario=$1
game=$(realpath "$2")
wm_close=$(realpath "$3")
resources=$(realpath "$4")

# shellcheck source=../support/display.sh
. "$(dirname "$0")/../support/display.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
profile_dir="$XDG_DATA_HOME/KavGames/Nonograms"
players_file="$profile_dir/players.xml"

start_game() {
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
}

# reported LINE: the game has reported the line (a window opened, closed or was clicked).
reported() { grep -qxF "$1" "$work/program.err"; }
report_count() { grep -cxF "$1" "$work/program.err"; }
# poll_report LINE COUNT TENTHS: whether the line reaches COUNT reports within TENTHS / 10 s.
poll_report() {
    for _ in $(seq "$3"); do
        [ "$(report_count "$1")" -ge "$2" ] && return 0
        sleep 0.1
    done
    return 1
}
# wait_report LINE [COUNT]: until the line has been reported COUNT times (default once).
wait_report() {
    poll_report "$1" "${2:-1}" 300 || fail "no report '$1'"
}
# mark: the number of report lines so far, for checks of what came after.
mark() { wc -l <"$work/program.err"; }
reported_since() { tail -n +"$(($1 + 1))" "$work/program.err" | grep -qxF "$2"; }

# click X Y: the pointer goes there, rests a moment as a player's would, and clicks.
click() {
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
}
# click_until X Y LINE: clicks until the game reports the line once more than before. A
# window still sliding in swallows clicks, and a loaded machine may draw the hover late.
click_until() {
    local wanted=$(($(report_count "$3") + 1))
    for _ in 1 2 3 4 5 6; do
        click "$1" "$2"
        poll_report "$3" "$wanted" 30 && return 0
    done
    fail "clicking ($1,$2) never gave '$3'"
}
# Lets the window open its animation (dialogs slide in for 0.4 s).
settle() { sleep 0.7; }

screenshot() { xwd -root -silent | /usr/bin/convert xwd:- "$work/screen.png"; }
pixel() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- | tail -n 1 |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
# Colours of the shipped art: open cards and cells are paper, closed ones a warm grey.
is_paper() { [ "$1" = "246,241,231" ]; }
is_closed_grey() { [ "$1" = "216,210,196" ]; }
check_pixel() {
    local colour
    colour=$(pixel "$1" "$2")
    "$3" "$colour" || fail "pixel ($1,$2) is '$colour', expected $4"
}
# expect_pixel X Y TEST WHAT: takes screenshots until the pixel passes TEST (the screen may
# take a few frames to change on a loaded machine).
expect_pixel() {
    local colour
    for _ in $(seq 50); do
        screenshot
        colour=$(pixel "$1" "$2")
        "$3" "$colour" && return 0
        sleep 0.1
    done
    fail "pixel ($1,$2) is '$colour', expected $4"
}
# region_has_teal X Y W H: some pixel of the rectangle is the accent's hover teal.
region_has_teal() {
    /usr/bin/convert "$work/screen.png" -crop "$3x$4+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$2 > $1 + 80 && $3 > $1 + 60 { found = 1 } END { exit !found }'
}
# players_current: the current player saved in players.xml.
players_current() { sed -n 's/.*<Players current="\([^"]*\)".*/\1/p' "$players_file"; }
player_names() { grep -o '<player name="[^"]*"' "$players_file" | sed 's/.*="\(.*\)"/\1/' | tr '\n' ' '; }
saved_money() { sed -n 's/.*key="money" value="\([0-9-]*\)".*/\1/p' "$players_file" | head -n 1; }

# seed_players XML: the user's players.xml before the game starts.
seed_players() {
    mkdir -p "$profile_dir"
    printf '%s\n' "$1" >"$players_file"
}

# The name entry's OK button: accent teal when enabled, grey teal while disabled.
is_enabled_teal() { [ "$1" = "42,157,143" ] || [ "$1" = "52,179,163" ]; }
is_disabled_teal() { [ "$1" = "159,184,180" ]; }
# enter_name NAME: once the name entry has slid into place and holds the input focus (given at
# the end of its show), the name is typed; keys typed before that would be lost.
enter_name() {
    expect_pixel 270 520 is_paper "the name entry at rest"
    sleep 0.5
    for _ in 1 2 3; do
        xdotool type --delay 60 "$1"
        for _ in $(seq 20); do
            sleep 0.1
            screenshot
            is_enabled_teal "$(pixel 360 465)" && return 0
        done
        xdotool key --repeat 25 BackSpace
    done
    fail "typing '$1' never enabled OK"
}

# select_row Y: a row of the player list is picked (twice, so a click lost on a loaded machine
# still picks it; picking is the same every time).
select_row() {
    click 512 "$1"
    sleep 0.3
    click 512 "$1"
    sleep 0.3
}

# From the title with a player: Play fades to the pack list.
title_to_packs() {
    wait_report "open.Title"
    settle
    click_until 512 400 "click.Title.1"
    wait_report "open.Packs"
    settle
}

# Pack 1 sits at (268, 323), pack 2 at (512, 323); a card's lower left corner is free of text.
pack1_corner=(180 395)
pack2_corner=(424 395)
# Level 1 at (272, 280), level 2 at (392, 280); the cells are 96 pixels wide.
level1_corner=(236 312)
level2_corner=(356 312)

scenario_new_player() {
    start_xvfb 1024x768
    cp -r "$resources" "$work/Resources"
    start_game
    wait_report "open.Title"
    settle
    click_until 512 400 "click.Title.1"
    wait_report "open.Players_EditBox"
    enter_name "Bob."
    click_until 412 473 "click.Players_EditBox.3"
    wait_report "open.Packs"
    [ -f "$players_file" ] || fail "no players.xml was saved"
    [ "$(player_names)" = "Bob " ] || fail "players saved: '$(player_names)', expected Bob alone"
    [ "$(players_current)" = "Bob" ] || fail "current player '$(players_current)', expected Bob"
    expect_pixel "${pack1_corner[@]}" is_paper "pack 1 open (paper)"
    check_pixel "${pack2_corner[@]}" is_closed_grey "pack 2 closed (grey)"
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/packs.png" 2>/dev/null

    click_until 512 323 "open.confirm_pack_is_close"
    settle
    click_until 512 464 "click.confirm_pack_is_close.3"
    wait_report "close.confirm_pack_is_close"
    settle
    click_until 268 323 "open.Levels"
    expect_pixel "${level1_corner[@]}" is_paper "level 1 open"
    check_pixel "${level2_corner[@]}" is_closed_grey "level 2 closed"
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/levels.png" 2>/dev/null

    # The second page starts with level 16, which is closed.
    click_until 662 660 "click.Levels.20"
    expect_pixel "${level1_corner[@]}" is_closed_grey "the second page's first level, closed"
    click_until 362 660 "click.Levels.20"
    expect_pixel "${level1_corner[@]}" is_paper "level 1 again on the first page"

    click_until 842 36 "open.FeedBack_Heart"
    wait_report "close.FeedBack_Heart"

    click_until 272 280 "open.Fade_Transition"
    wait_report "close.Levels"
    # The first level asks whether to learn the rules first; no.
    wait_report "open.GP_Tutorial_Question"
    settle
    click_until 612 464 "click.GP_Tutorial_Question.4"
    wait_report "close.GP_Tutorial_Question"
    sleep 0.5
    # A board cell of the 5 by 5 first level: paper before, marked after the click.
    screenshot
    before=$(pixel 333 284)
    after=$before
    for _ in 1 2 3 4 5; do
        click 333 284
        for _ in $(seq 10); do
            sleep 0.2
            screenshot
            after=$(pixel 333 284)
            [ "$before" != "$after" ] && break 2
        done
    done
    [ "$before" != "$after" ] || fail "the board cell did not change on a click ($before)"
    echo "PASS: Bob created and current; packs, levels, pages, heart note and a level played"
}

scenario_players() {
    start_xvfb 1024x768
    cp -r "$resources" "$work/Resources"
    seed_players '<?xml version="1.0"?>
<Players current="Ann"><player name="Ann"/><player name="Bob"/></Players>'
    start_game
    wait_report "open.Title"
    settle
    xdotool mousemove 512 168
    lit=
    for _ in $(seq 30); do
        sleep 0.2
        screenshot
        region_has_teal 380 155 264 26 && lit=1 && break
        # The pointer's first move may come before the title took input: move again.
        xdotool mousemove 512 169 mousemove 512 168
    done
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/title_hover.png" 2>/dev/null
    [ -n "$lit" ] || fail "the change line is not teal under the pointer"
    click_until 512 168 "open.Players"
    settle
    screenshot
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/players.png" 2>/dev/null

    # Ann is taken: OK stays disabled and the entry stays open.
    click_until 412 480 "click.Players.5"
    wait_report "open.Players_EditBox"
    expect_pixel 270 520 is_paper "the name entry at rest"
    sleep 0.5
    xdotool type --delay 60 "Ann"
    sleep 1
    screenshot
    check_pixel 360 465 is_disabled_teal "OK disabled for the taken name"
    click 412 473
    sleep 0.5
    reported "close.Players_EditBox" && fail "the taken name Ann was accepted"
    click_until 612 473 "click.Players_EditBox.4"
    wait_report "close.Players_EditBox"
    settle

    select_row 290 # Bob's row
    click_until 612 480 "click.Players.6"
    wait_report "open.Players_Confirm_Del"
    settle
    screenshot
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/delete.png" 2>/dev/null
    click_until 412 464 "click.Players_Confirm_Del.3"
    wait_report "close.Players_Confirm_Del"
    settle
    [ "$(player_names)" = "Ann " ] || fail "players after deleting Bob: '$(player_names)'"

    click_until 412 480 "click.Players.5"
    wait_report "open.Players_EditBox" 2
    enter_name "Cy"
    click_until 412 473 "click.Players_EditBox.3"
    wait_report "close.Players_EditBox" 2
    settle
    [ "$(player_names)" = "Ann Cy " ] || fail "players after adding Cy: '$(player_names)'"

    select_row 250 # Ann's row
    click_until 612 480 "click.Players.6"
    wait_report "open.Players_Confirm_Del" 2
    settle
    click_until 412 464 "click.Players_Confirm_Del.3"
    wait_report "close.Players_Confirm_Del" 2
    settle
    [ "$(player_names)" = "Cy " ] || fail "players after deleting Ann: '$(player_names)'"
    [ "$(players_current)" = "Cy" ] || fail "current player '$(players_current)', expected Cy"

    # The title stood under the list all along and takes the input again.
    click_until 512 545 "click.Players.8"
    wait_report "close.Players"
    settle
    click_until 512 540 "click.Title.3"
    wait_report "open.Confirm_Exit"
    settle
    click_until 612 464 "click.Confirm_Exit.4"
    wait_report "close.Confirm_Exit"
    settle
    click_until 512 540 "click.Title.3"
    wait_report "open.Confirm_Exit" 2
    settle
    click_until 412 464 "click.Confirm_Exit.3"
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "the game did not end after Exit, Yes"
    wait "$program_pid"
    status=$?
    program_pid=
    [ "$status" -eq 148 ] || fail "exit status $status, expected 148"
    echo "PASS: highlight, list, refusal, deletes and additions, Cy current, exit with 148"
}

scenario_no_hearts() {
    start_xvfb 1024x768
    cp -r "$resources" "$work/Resources"
    seed_players "<?xml version=\"1.0\"?>
<Players current=\"Ann\"><player name=\"Ann\"><playeritems><item name=\"life\" count=\"5\"/></playeritems>
<health increment=\"true\" count=\"0\" countdown=\"1000\" time_refill_heart=\"1200\"/></player></Players>"
    start_game
    title_to_packs
    click_until 268 323 "open.Levels"
    settle
    start=$(mark)
    click_until 272 280 "open.confirm_health_is_empty"
    sleep 0.5
    screenshot
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/no_hearts.png" 2>/dev/null
    reported_since "$start" "open.Fade_Transition" && fail "the level faded in without hearts"
    click_until 612 464 "click.confirm_health_is_empty.4"
    wait_report "close.confirm_health_is_empty"
    reported_since "$start" "open.Fade_Transition" && fail "the level faded in after No"
    echo "PASS: without hearts the shop is offered and nothing fades"
}

scenario_buy_pack() {
    start_xvfb 1024x768
    cp -r "$resources" "$work/Resources"
    sed -i -e 's|<param key="is_lock" value="false"/>|<param key="is_lock" value="true"/>|' \
        -e 's|<param key="price" value="0"/>|<param key="price" value="50"/>|' \
        "$work/Resources/pack02/main/pack.xml"
    start_game
    wait_report "open.Title"
    settle
    click_until 512 400 "click.Title.1"
    wait_report "open.Players_EditBox"
    enter_name "Dee"
    click_until 412 473 "click.Players_EditBox.3"
    wait_report "open.Packs"
    settle
    [ "$(saved_money)" = "100" ] || fail "a new player has '$(saved_money)' coins, expected 100"
    click_until 512 323 "open.confirm_pack_buy"
    settle
    screenshot
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/buy.png" 2>/dev/null
    click_until 412 464 "click.confirm_pack_buy.3"
    wait_report "close.confirm_pack_buy"
    expect_pixel "${pack2_corner[@]}" is_paper "pack 2 open after the purchase"
    [ "$(saved_money)" = "50" ] || fail "money saved after the purchase: '$(saved_money)', expected 50"
    echo "PASS: pack 2 bought for 50 coins, open, 50 coins left"
}

"scenario_$scenario"
