#!/usr/bin/env bash
# The settings sheet on a real desktop (Xvfb 1024x768 + openbox): the bar
# docked at the top is moved to the bottom edge through the sheet, and the
# new edge is in the INI file.
# usage: settings_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../e2e_session.sh"
e2e_session settings "$1" "$2"

printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n' >pebblecal.ini
start_bar || { fail "no bar window"; e2e_finish; }
check "docked at the top" wait_geometry "$bar_win" "0 0 1024 32"

# "設定" is the fourth of the six buttons right of the day cells.
xdotool mousemove 919 16 click 1
sheet="$(wait_window "^アプリケーション設定$")" || { fail "no settings sheet"; e2e_finish; }
xdotool windowactivate --sync "$sheet" 2>/dev/null
# The edge buttons form a cross near the top of the docking page; "↓" is its
# lowest arm, 157 pixels below the sheet's top (the monitor choice follows
# further down). Then OK, the default button, through the focused window.
read -r sx sy sw sh <<<"$(geometry "$sheet")"
xdotool mousemove --window "$sheet" $((sw / 2 - 11)) 157 click 1
sleep 0.3
xdotool key Return
check "docked at the bottom" wait_geometry "$bar_win" "0 736 1024 32"
for i in $(seq 50); do grep -q 'position=3' pebblecal.ini && break; sleep 0.1; done
check "new edge in the INI" grep -q 'position=3' pebblecal.ini
check "all settings written" grep -q 'holidays=1' pebblecal.ini

stop_bar
e2e_finish
