#!/usr/bin/env bash
# The settings sheet on a real desktop (Xvfb 1024x768 + openbox): the bar
# docked at the top is moved to the bottom edge through the sheet, and the
# new edge is in the INI file.
# usage: settings_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session settings "$1" "$2"

write_ini 1 0 '[SOUND]' sound=0 fileName=
start_bar || { fail "no bar window"; e2e_finish; }
read -r _ _ _ t <<<"$(geometry "$bar_win")"
check "docked at the top" wait_geometry "$bar_win" "0 0 1024 $t"

# "設定" is the fourth of the six buttons right of the day cells, at x
# 925..954 on a 1024 screen.
xdotool mousemove 940 $((t / 2)) click 1
sheet="$(wait_window "^アプリケーション設定$")" || { fail "no settings sheet"; e2e_finish; }
xdotool windowactivate --sync "$sheet" 2>/dev/null
# By keyboard as a user would: the sheet opens with the tab bar focused, and
# Tab goes through the edge buttons ↑ ← → ↓; space presses "↓", and Return
# is OK, the default button.
xdotool key --delay 100 Tab Tab Tab Tab space Return
check "docked at the bottom" wait_geometry "$bar_win" "0 $((768 - t)) 1024 $t"
check "new edge in the INI" eventually -t 5 grep -q 'position=3' pebblecal.ini
check "all settings written" grep -q 'holidays=1' pebblecal.ini

stop_bar
e2e_finish
