#!/usr/bin/env bash
# The shop in the real game, driven with X input: the saved player Ann, with 1000 coins and
# five heart slots, opens the shop from the pack list's sidebar and buys the sixth slot
# (300 coins), which earns the trophy for it (30 coins). Once the window manager's close
# request has ended the game, players.xml holds six slots and 730 coins.
#   shop_e2e.sh GAME WM_CLOSE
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
players="$profile_dir/players.xml"

# reported LINE: the game reported the line (an exact report such as "open.Shop").
reported() { grep -qx -- "$1" "$work/program.err"; }
report_count() { grep -cx -- "$1" "$work/program.err"; }
# wait_report LINE: polls until the game reports the line.
reported_or_ended() { reported "$1" || program_ended; }
wait_report() {
    poll reported_or_ended "$1" || fail "no \"$1\" reported"
    reported "$1" || fail "the game ended before \"$1\""
}

# saved XPATH: a value of the saved profile.
saved() { xmllint --xpath "string($1)" "$players" 2>/dev/null; }
money() { saved "//player[@name='Ann']/statistic/param[@key='money']/@value"; }
slots() { saved "//player[@name='Ann']/playeritems/item[@name='life']/@count"; }
# wait_saved EXPRESSION EXPECTED: polls until the saved value equals EXPECTED.
saved_is() { [ "$(eval "$1")" = "$2" ]; }
wait_saved() {
    poll saved_is "$1" "$2" || fail "$1 is '$(eval "$1")', expected '$2'"
}

start_xvfb 1024x768
mkdir -p "$profile_dir"
cat >"$players" <<'EOF'
<?xml version="1.0"?>
<Players current="Ann">
	<player name="Ann" sound_volume="0.8" music_volume="0.8" passed_tutorial="false" game_cursor="true" inapp_bought="false">
		<playeritems><item name="error" count="3"/><item name="hint_start" count="3"/><item name="life" count="5"/></playeritems>
		<health increment="false" count="5" countdown="0" time_refill_heart="1200"/>
		<statistic><param key="money" value="1000"/><param key="money_max" value="1000"/></statistic>
	</player>
</Players>
EOF

start_game_from_build

wait_report "open.Title"
press title.xml Title 1
wait_report "open.Packs"
wait_report "open.Sidebar"
press sidebar.xml Sidebar 6
wait_report "open.Shop"
# The second good is the next heart slot; its purchase brings the trophy's pop-up.
# shellcheck disable=SC2046
press_until $(point item "$resources" shop.xml shop_pages.xml 1 1) "open.Trophy_Get"
wait_saved slots 6
# With KAV_SCREENSHOTS set, a picture of the pop-up over the shop for a person to look at.
if [ -n "${KAV_SCREENSHOTS:-}" ]; then
    sleep 0.7
    xwd -root -silent | /usr/bin/convert xwd:- "$KAV_SCREENSHOTS/shop_heart_slot.png"
fi

"$wm_close" "$window" || fail "the close request could not be sent"
wait_exit
[ "$status" -eq 148 ] || fail "exit status $status, expected 148"
[ "$(slots)" = 6 ] || fail "$(slots) heart slots saved, expected 6"
[ "$(money)" = 730 ] || fail "$(money) coins saved, expected 730 (1000 - 300 + the trophy's 30)"
echo "PASS: the sixth heart slot bought for 300 coins with its trophy's 30: 730 saved"
