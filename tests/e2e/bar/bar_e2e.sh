#!/usr/bin/env bash
# The bar on a real desktop (Xvfb 1024x768 + openbox), today fixed with
# faketime: docking on each edge, auto-hide, a second start, an alarm box and
# the settings written at exit.
# usage: bar_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session bar "$1" "$2"

is_dock() { xprop -id "$1" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK; }

write_ini() { printf '[WINDOW]\r\nposition=%s\r\nhide=%s\r\n[SOUND]\r\nsound=1\r\nfileName=my alarm.wav\r\n' "$1" "$2" >pebblecal.ini; }

# --- a dock on each edge, its strip kept out of the work area --------------
declare -A want_geo=([0]="0 0 35 768" [1]="0 0 1024 32" [2]="989 0 35 768" [3]="0 736 1024 32")
declare -A want_area=([0]="35,0,989,768" [1]="0,32,1024,736" [2]="0,0,989,768" [3]="0,0,1024,736")
for edge in 0 1 2 3; do
  write_ini "$edge" 0
  if ! start_bar '2005-03-15 10:00:00'; then fail "edge $edge: no bar window"; continue; fi
  check "edge $edge is a dock" is_dock "$bar_win"
  check "edge $edge geometry" wait_geometry "$bar_win" "${want_geo[$edge]}"
  check "edge $edge work area" workarea_is "${want_area[$edge]}"
  stop_bar
  check "edge $edge strip given back" workarea_is "0,0,1024,768"
done

# --- auto-hide: reserves nothing, collapses to 2 px, slides out on a touch --
write_ini 3 7
if start_bar '2005-03-15 10:00:00'; then
  check "hidden bar reserves nothing" workarea_is "0,0,1024,768"
  check "pointer away: collapsed to a 2-pixel line" wait_geometry "$bar_win" "0 766 1024 2"
  xdotool mousemove 500 767
  check "touching the line slides the bar out" wait_geometry "$bar_win" "0 736 1024 32"
  xdotool mousemove 500 300
  check "leaving collapses it again" wait_geometry "$bar_win" "0 766 1024 2"

  # --- a second start: the message, the first bar untouched ---------------
  : >"$work/messages.log"
  PEBBLE_MESSAGE_LOG="$work/messages.log" ./pebblecal >>"$work/bar.out" 2>&1 &
  second=$!
  for i in $(seq 100); do grep -q 'すでに起動済みです' "$work/messages.log" && break; sleep 0.1; done
  check "second start says it is running" grep -qx $'すでに起動済みです\f' "$work/messages.log"
  xdotool key Return 2>/dev/null
  kill -TERM "$second" 2>/dev/null
  wait "$second" 2>/dev/null
  check "first bar still running" kill -0 "$bar_pid"
  check "first bar still collapsed on its edge" wait_geometry "$bar_win" "0 766 1024 2"
  stop_bar
  check "settings written at exit" grep -q 'position=3' pebblecal.ini
  check "hide 7 written back as 1" grep -q 'hide=1' pebblecal.ini
  check "sound settings kept" grep -q 'fileName=my alarm.wav' pebblecal.ini
else
  fail "auto-hide: no bar window"
fi

# --- an alarm box with the exact text, once, within its minute -------------
write_ini 1 0
printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="200503" days="31"><date value="15" weekPoint="02" buttonName="normal" fontName="normal"><timeSchedule start="09:15" end="10:00" attribute="work" timer="ON" before="0">meeting</timeSchedule></date></root>\r\n' >200503.xml
: >"$work/messages.log"
if start_bar '2005-03-15 09:14:55'; then
  expected="$(printf '【アラーム通知】\n\n09時15分開始予定のスケジュール\nmeeting[work]の時間になりました\n\n現在時刻：09時15分\f')"
  for i in $(seq 300); do grep -q '現在時刻' "$work/messages.log" && break; sleep 0.1; done
  check "alarm box text" test "$(cat "$work/messages.log")" = "$expected"
  # Two more ticks fall in the same minute while the box is open.
  sleep 31
  check "alarm shown once" test "$(grep -c '【アラーム通知】' "$work/messages.log")" = 1
  stop_bar
else
  fail "alarm: no bar window"
fi

# --- SIGTERM ends the bar while a box is open, the start-up box too -------
write_ini 1 0
rm -f 200503.xml
mkfifo 200503.xml
: >"$work/messages.log"
if start_bar '2005-03-15 10:00:00'; then
  for i in $(seq 100); do grep -q '予定ファイルを読めません' "$work/messages.log" && break; sleep 0.1; done
  check "start-up box about the month file" grep -q '予定ファイルを読めません' "$work/messages.log"
  kill -TERM "$bar_pid"
  ended=no
  for i in $(seq 300); do kill -0 "$bar_pid" 2>/dev/null || { ended=yes; break; }; sleep 0.1; done
  check "SIGTERM ends the bar with the box open" test "$ended" = yes
  [ "$ended" = yes ] || kill -KILL "$bar_pid" 2>/dev/null
  wait "$bar_pid" 2>/dev/null
  bar_pid=""
else
  fail "box at start-up: no bar window"
fi
rm -f 200503.xml

# --- a killed bar leaves no lock behind -------------------------------------
if start_bar '2005-03-15 10:00:00'; then
  kill -KILL "$bar_pid"
  wait "$bar_pid" 2>/dev/null
  for i in $(seq 50); do xwininfo -id "$bar_win" >/dev/null 2>&1 || break; sleep 0.1; done
  # A message box has the same title: the window found must be the dock.
  check "starts again after a killed bar" eval 'start_bar "2005-03-15 10:00:00" && is_dock "$bar_win"'
  stop_bar
else
  fail "stale lock: no bar window"
fi

e2e_finish
