#!/usr/bin/env bash
# The schedule editor on a real desktop (Xvfb 1024x768 + openbox), today
# being 15 March 2005: a click on the 16th opens it, a typed free memo and
# "OK" write the month file, and the day's cell gets its memo mark.
# usage: editor_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session editor "$1" "$2"

# The day cell of the 16th on a 1024x32 bar at the top: cells of 24 pixels
# from x 80, below the 12-pixel weekday row.
cell_pixels() { import -window root -crop 24x20+440+12 rgb:- 2>/dev/null | md5sum; }

printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n' >pebblecal.ini
start_bar '2005-03-15 12:00:00' || { fail "no bar window"; e2e_finish; }
sleep 0.5
before="$(cell_pixels)"

xdotool mousemove 452 22 click 1
editor="$(wait_window "^スケジュール設定$")" || { fail "no schedule editor"; e2e_finish; }
xdotool windowactivate --sync "$editor" 2>/dev/null
# Focus starts on the year list; the free memo is the 17th field in tab
# order, "OK" five fields before it.
xdotool key --window "$editor" --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
xdotool type --window "$editor" --delay 30 "e2e memo"
xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
check "the editor closes" wait_gone "^スケジュール設定$"

check "the month file holds the memo" grep -q '<date value="16" weekPoint="03" buttonName="normal" fontName="normal"><Message>e2e memo</Message></date>' 200503.xml
sleep 0.5
after="$(cell_pixels)"
check "the day cell shows its mark" [ "$before" != "$after" ]

stop_bar
e2e_finish
