#!/usr/bin/env bash
# The bar on a real desktop (Xvfb 1024x768 + openbox), today fixed with
# faketime: docking on each edge, auto-hide, a second start, an alarm box and
# the settings written at exit.
# usage: bar_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session bar "$1" "$2"

sound=('[SOUND]' sound=1 'fileName=my alarm.wav')
window_gone() { ! xwininfo -id "$1" >/dev/null 2>&1; }

# --- a dock on each edge, its strip kept out of the work area --------------
# The thickness is what the strip's texts need: at least the classic 32
# (top, bottom) and 35 (left, right), the same on opposite edges.
thick_ok() { [ "$1" -ge "$2" ] && [ "$1" -le 120 ]; }
declare -A thick
for edge in 0 1 2 3; do
  write_ini "$edge" 0 "${sound[@]}"
  if ! start_bar '2005-03-15 10:00:00'; then fail "edge $edge: no bar window"; continue; fi
  check "edge $edge is a dock" is_dock "$bar_win"
  read -r x y w h <<<"$(geometry "$bar_win")"
  case $edge in
    0) t=$w; check "edge 0 geometry" test "$x $y $h" = "0 0 768"; check "edge 0 work area" workarea_is "$t,0,$((1024 - t)),768" ;;
    1) t=$h; check "edge 1 geometry" test "$x $y $w" = "0 0 1024"; check "edge 1 work area" workarea_is "0,$t,1024,$((768 - t))" ;;
    2) t=$w; check "edge 2 geometry" test "$x $y $h" = "$((1024 - t)) 0 768"; check "edge 2 work area" workarea_is "0,0,$((1024 - t)),768" ;;
    3) t=$h; check "edge 3 geometry" test "$x $y $w" = "0 $((768 - t)) 1024"; check "edge 3 work area" workarea_is "0,0,1024,$((768 - t))" ;;
  esac
  thick[$edge]=$t
  check "edge $edge thickness $t" thick_ok "$t" "$([ $((edge % 2)) = 1 ] && echo 32 || echo 35)"
  stop_bar
  check "edge $edge strip given back" workarea_is "0,0,1024,768"
done
check "opposite edges alike" test "${thick[0]}:${thick[1]}" = "${thick[2]}:${thick[3]}"

# --- auto-hide: reserves nothing, collapses to 2 px, slides out on a touch --
write_ini 3 7 "${sound[@]}"
if start_bar '2005-03-15 10:00:00'; then
  check "hidden bar reserves nothing" workarea_is "0,0,1024,768"
  check "pointer away: collapsed to a 2-pixel line" wait_geometry "$bar_win" "0 766 1024 2"
  xdotool mousemove 500 767
  check "touching the line slides the bar out" wait_geometry "$bar_win" "0 $((768 - thick[3])) 1024 ${thick[3]}"
  xdotool mousemove 500 300
  check "leaving collapses it again" wait_geometry "$bar_win" "0 766 1024 2"

  # --- a second start: the message, the first bar untouched ---------------
  : >"$work/messages.log"
  PEBBLE_MESSAGE_LOG="$work/messages.log" ./pebblecal >>"$work/bar.out" 2>&1 &
  second=$!
  eventually -t 10 logged 'すでに起動済みです'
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
# The clocks run six times as fast: 09:15 holds four ticks while its box is
# open, and the alarm of 09:16 tells that the minute is over. The bar starts a
# faked minute early, so a slow start on a loaded machine is not a late alarm.
write_ini 1 0 "${sound[@]}"
printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="200503" days="31"><date value="15" weekPoint="02" buttonName="normal" fontName="normal"><timeSchedule start="09:15" end="10:00" attribute="work" timer="ON" before="0">meeting</timeSchedule><timeSchedule start="09:16" end="10:00" attribute="work" timer="ON" before="0">next</timeSchedule></date></root>\r\n' >200503.xml
: >"$work/messages.log"
if start_bar_fast '2005-03-15 09:14:00' 6; then
  expected="$(printf '【アラーム通知】\n\n09時15分開始予定のスケジュール\nmeeting[work]の時間になりました\n\n現在時刻：09時15分')"
  eventually logged '現在時刻'
  check "alarm box text" test "$(awk -v RS='\f' 'NR == 1' "$work/messages.log")" = "$expected"
  check "the next minute's alarm" eventually logged 'next\[work\]'
  check "alarm shown once in its minute" test "$(grep -c 'meeting\[work\]' "$work/messages.log")" = 1
  stop_bar
else
  fail "alarm: no bar window"
fi

# --- SIGTERM ends the bar while a box is open, the start-up box too -------
write_ini 1 0 "${sound[@]}"
rm -f 200503.xml
mkfifo 200503.xml
: >"$work/messages.log"
if start_bar '2005-03-15 10:00:00'; then
  check "start-up box about the month file" eventually -t 10 logged '予定ファイルを読めません'
  kill -TERM "$bar_pid"
  check "SIGTERM ends the bar with the box open" eventually bar_ended || kill -KILL "$bar_pid" 2>/dev/null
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
  eventually -t 5 window_gone "$bar_win"
  # A message box has the same title: the window found must be the dock.
  check "starts again after a killed bar" eval 'start_bar "2005-03-15 10:00:00" && is_dock "$bar_win"'
  stop_bar
else
  fail "stale lock: no bar window"
fi

e2e_finish
