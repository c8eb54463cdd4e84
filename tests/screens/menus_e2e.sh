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
points="$(dirname "$0")/../support/click_point.py"
# shellcheck source=../support/game_input.sh
. "$(dirname "$0")/../support/game_input.sh"

export KAV_MESSAGEBOX=stderr
export KAV_REPORT=stderr
export ALSOFT_DRIVERS=null
export XDG_DATA_HOME="$work/user"
profile_dir="$XDG_DATA_HOME/KavGames/Nonograms"
players_file="$profile_dir/players.xml"

start_game() {
    (cd "$work" && exec "$game") 2>"$work/program.err" &
    program_pid=$!
    window=$(timeout "$display_deadline" xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n 1)
    [ -n "$window" ] || fail "no window appeared"
}

# reported LINE: the game has reported the line (a window opened, closed or was clicked).
reported() { grep -qxF "$1" "$work/program.err"; }
report_count() { grep -cxF "$1" "$work/program.err"; }
# reported_times LINE COUNT: the line has been reported COUNT times or more.
reported_times() { [ "$(report_count "$1")" -ge "$2" ]; }
# poll_report LINE COUNT [SECONDS]: whether the line reaches COUNT reports in time (by
# default the deadline).
poll_report() { poll -t "${3:-$display_deadline}" reported_times "$1" "$2"; }
# wait_report LINE [COUNT]: until the line has been reported COUNT times (default once).
wait_report() {
    poll_report "$1" "${2:-1}" || fail "no report '$1'"
}
# mark: the number of report lines so far, for checks of what came after.
mark() { wc -l <"$work/program.err"; }
reported_since() { tail -n +"$(($1 + 1))" "$work/program.err" | grep -qxF "$2"; }

# click X Y: the pointer goes there from a pixel beside (so that the game sees a move even
# when the pointer was there already), rests a moment as a player's would, and clicks.
click() {
    xdotool mousemove $(($1 - 3)) "$2"
    xdotool mousemove "$1" "$2"
    sleep 0.3
    xdotool click 1
}
# click_until X Y LINE: clicks until the game reports the line once more than before.
click_until() { until_reported "$3" "clicking ($1,$2)" click "$1" "$2"; }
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
# shows X Y TEST: a fresh screenshot's pixel passes TEST.
shows() {
    screenshot
    "$3" "$(pixel "$1" "$2")"
}
# expect_pixel X Y TEST WHAT: takes screenshots until the pixel passes TEST (the screen may
# take a while to change on a loaded machine).
expect_pixel() {
    poll shows "$1" "$2" "$3" || fail "pixel ($1,$2) is '$(pixel "$1" "$2")', expected $4"
}
# expect_pixels WHAT X Y TEST [X Y TEST...]: takes screenshots until one shows every pixel
# passing its test (a list still sliding in may show the right colour in one place only).
expect_pixels() {
    local what=$1
    shift
    poll all_pixels_pass "$@" && return 0
    local failed
    failed=$(all_pixels_pass "$@" 2>&1)
    fail "$what: $failed"
}
all_pixels_pass() {
    local colour
    [ "$#" -gt 0 ] && screenshot
    while [ "$#" -ge 3 ]; do
        colour=$(pixel "$1" "$2")
        "$3" "$colour" || { echo "pixel ($1,$2) is '$colour'" >&2; return 1; }
        shift 3
    done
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
# enter_name NAME: the name entry holds the input focus only once it has slid into place
# (given at the end of its show), and keys typed before are lost: the name is typed until OK
# takes it.
enter_name() {
    expect_pixel 270 520 is_paper "the name entry at rest"
    type_name "$1"
}
# region_has_error X Y W H: some pixel of the rectangle is the error colour (#E76F51).
region_has_error() {
    /usr/bin/convert "$work/screen.png" -crop "$3x$4+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' |
        awk '$1 > 200 && $2 < 140 && $3 < 110 { found = 1 } END { exit !found }'
}
# refused_shown: a fresh screenshot shows the error colour in the entry (its line and note).
refused_shown() {
    screenshot
    region_has_error 380 330 264 90
}
# enter_refused_name NAME: types a name the entry refuses until it shows it refused.
enter_refused_name() {
    local patience=2 end=$((SECONDS + display_deadline))
    expect_pixel 270 520 is_paper "the name entry at rest"
    while [ "$SECONDS" -lt "$end" ]; do
        xdotool key --delay 20 --repeat 24 BackSpace
        xdotool type --delay 60 "$1"
        poll -t "$patience" refused_shown && return 0
        [ "$patience" -lt 20 ] && patience=$((patience * 2))
    done
    fail "typing '$1' never showed it refused"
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

# cell_marked_after_click X Y: a fresh screenshot shows the cell no longer paper; else it is
# clicked once more, and given a second to show it.
cell_marked_after_click() {
    screenshot
    is_paper "$(pixel "$1" "$2")" || return 0
    click "$1" "$2"
    poll -t 1 cell_not_paper "$1" "$2"
}
cell_not_paper() {
    screenshot
    ! is_paper "$(pixel "$1" "$2")"
}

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
    poll test -f "$players_file" || fail "no players.xml was saved"
    [ "$(player_names)" = "Bob " ] || fail "players saved: '$(player_names)', expected Bob alone"
    [ "$(players_current)" = "Bob" ] || fail "current player '$(players_current)', expected Bob"
    expect_pixels "pack 1 open (paper) and pack 2 closed (grey)" \
        "${pack1_corner[@]}" is_paper "${pack2_corner[@]}" is_closed_grey
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/packs.png" 2>/dev/null

    click_until 512 323 "open.confirm_pack_is_close"
    settle
    click_until 512 464 "click.confirm_pack_is_close.3"
    wait_report "close.confirm_pack_is_close"
    settle
    click_until 268 323 "open.Levels"
    expect_pixels "level 1 open (paper) and level 2 closed (grey)" \
        "${level1_corner[@]}" is_paper "${level2_corner[@]}" is_closed_grey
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
    # The level's intro stands over the board until its Play.
    wait_report "open.GP_Start"
    # shellcheck disable=SC2046
    click_until $(point widget "$resources" gp_start.xml 1) "click.GP_Start.1"
    wait_report "close.GP_Start"
    # The first cell of the 5 by 5 first level: paper before, marked after a click (a marked
    # cell takes no second one).
    local cell_x cell_y
    read -r cell_x cell_y _ < <(point cells "$resources" pack01/001.xml | sed -n 1p)
    expect_pixel "$cell_x" "$cell_y" is_paper "the board's first cell closed (paper)"
    poll cell_marked_after_click "$cell_x" "$cell_y" ||
        fail "the board cell did not change on a click ($(pixel "$cell_x" "$cell_y"))"
    echo "PASS: Bob created and current; packs, levels, pages, heart note and a level played"
}

# change_line_lit: a fresh screenshot shows the change line teal; else the pointer moves off
# and back (its first move may come before the title took input).
change_line_lit() {
    screenshot
    region_has_teal 380 155 264 26 && return 0
    xdotool mousemove 512 169 mousemove 512 168
    sleep 0.2
    return 1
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
    poll change_line_lit && lit=1
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/title_hover.png" 2>/dev/null
    [ -n "$lit" ] || fail "the change line is not teal under the pointer"
    click_until 512 168 "open.Players"
    settle
    screenshot
    cp "$work/screen.png" "${MENUS_SHOTS:-$work}/players.png" 2>/dev/null

    # Ann is taken: OK stays disabled and the entry stays open.
    click_until 412 480 "click.Players.5"
    wait_report "open.Players_EditBox"
    enter_refused_name "Ann"
    check_pixel 360 465 is_disabled_teal "OK disabled for the taken name"
    # The disabled OK passes the click to the panel under it, whose report shows that the
    # click arrived.
    click_until 412 473 "click.Players_EditBox.1"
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
    poll program_ended || fail "the game did not end after Exit, Yes"
    wait_exit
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
