#!/usr/bin/env bash
# The schedule editor on a real desktop (Xvfb 1024x768 + openbox), today
# being 15 March 2005: a click on a day opens it, a typed free memo and
# "OK" write the month file and the day's cell gets its memo mark; a schedule
# saved with "更新" and then cancelled still rings.
# usage: editor_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session editor "$1" "$2"

faketime_lib="$(dpkg -L libfaketime | grep -m1 'libfaketimeMT.so')"

# Today's weekday cell is the one yellow cell of the top bar's weekday row:
# "x y" of the middle of today's day cell below it.
today_cell() {
  local h
  h="$(geometry "$bar_win" | cut -d' ' -f4)"
  import -window root "$work/row.png"
  convert "$work/row.png" -crop "1024x1+0+$((h / 4))" txt:- 2>/dev/null |
    awk -F'[,:]' -v y="$((h * 3 / 4))" '/#FFFF99/ {x[n++] = $1} END {if (n) print int((x[0] + x[n-1]) / 2), y}'
}
# The pixels of the day cell around "x y" (its marks are in its top left
# corner), for a look before and after.
cell_pixels() { import -window root -crop "20x16+$(($1 - 10))+$(($2 - 12))" rgb:- 2>/dev/null | md5sum; }
wait_log() {
  local i
  for i in $(seq $(($3 * 10))); do
    [ "$(grep -c -- "$1" "$work/messages.log" 2>/dev/null)" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
open_editor() {
  xdotool mousemove "$1" "$2" click 1
  editor="$(wait_window "^スケジュール設定$")" || return 1
  xdotool windowactivate --sync "$editor" 2>/dev/null
}

printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n' >pebblecal.ini

# --- a free memo with OK -----------------------------------------------------
start_bar '2005-03-15 12:00:00' || { fail "no bar window"; e2e_finish; }
sleep 0.5
read -r tx ty <<<"$(today_cell)"
check "today's cell found on the bar" test -n "${tx:-}"
before="$(cell_pixels "$tx" "$ty")"
if open_editor "$tx" "$ty"; then
  # Focus starts on the year list; the free memo is the 17th field in tab
  # order, "OK" five fields before it.
  xdotool key --window "$editor" --delay 30 Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab Tab
  xdotool type --window "$editor" --delay 30 "e2e memo"
  xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
  check "the editor closes" wait_gone "^スケジュール設定$"
  check "the month file holds the memo" grep -q '<date value="15" weekPoint="02" [^>]*><Message>e2e memo</Message></date>' 200503.xml
  sleep 0.5
  check "the day cell shows its mark" [ "$before" != "$(cell_pixels "$tx" "$ty")" ]
else
  fail "no schedule editor"
fi
stop_bar
rm -f 200503.xml

# --- "更新", then "キャンセル": the schedule still rings ------------------------
printf '%s\n' '2005-03-15 12:41:00' >"$work/clock"
: >"$work/messages.log"
PEBBLE_MESSAGE_LOG="$work/messages.log" DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME_NO_CACHE=1 \
  FAKETIME_TIMESTAMP_FILE="$work/clock" LD_PRELOAD="$faketime_lib" ./pebblecal >>"$work/bar.out" 2>&1 &
bar_pid=$!
bar_win="$(wait_window '^pebbleCAL$')" || { fail "no bar window"; e2e_finish; }
sleep 0.5
read -r tx ty <<<"$(today_cell)"
before="$(cell_pixels "$tx" "$ty")"
if open_editor "$tx" "$ty"; then
  # The editor's controls by their place in dialog units (424 x 183), scaled
  # to the window's size: clicked as a user would.
  read -r ex ey ew eh <<<"$(geometry "$editor")"
  click_dlu() { xdotool mousemove $((ex + $1 * ew / 424)) $((ey + $2 * eh / 183)) click 1; sleep 0.3; }
  click_dlu 200 57                                 # start hour: the list opens
  xdotool type --delay 40 12; xdotool key Return
  click_dlu 236 57; xdotool key ctrl+a; xdotool type --delay 40 43   # start minute
  click_dlu 284 57                                 # end hour
  xdotool type --delay 40 13; xdotool key Return
  click_dlu 225 75; xdotool type --delay 40 a      # attribute
  click_dlu 230 93; xdotool type --delay 40 lunch  # memo
  click_dlu 196 113                                # "指定時間に通知する"
  click_dlu 292 111; xdotool key ctrl+a; xdotool type --delay 40 1   # minutes before
  click_dlu 381 59                                 # "リストに追加"
  click_dlu 318 13                                 # "更新"
  for _ in $(seq 50); do grep -q 'lunch' 200503.xml 2>/dev/null && break; sleep 0.1; done
  check "更新 wrote the schedule" grep -q '<timeSchedule start="12:43" end="13:00" attribute="a" timer="ON" before="1">lunch</timeSchedule>' 200503.xml
  click_dlu 402 13                                 # "キャンセル"
  check "キャンセル closes the editor" wait_gone "^スケジュール設定$"
  sleep 0.5
  check "the cancelled editor's schedule marks the day" [ "$before" != "$(cell_pixels "$tx" "$ty")" ]
  printf '%s\n' '2005-03-15 12:42:05' >"$work/clock.new" && mv "$work/clock.new" "$work/clock"
  check "the saved schedule rings a minute before" wait_log 'lunch\[a\]まで，後1分です' 1 40
else
  fail "no schedule editor for the saved schedule"
fi
stop_bar

e2e_finish
