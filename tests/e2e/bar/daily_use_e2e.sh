#!/usr/bin/env bash
# The bar left running as a user would (Xvfb 1024x768 + openbox): keys and
# right clicks right after start, alarms while a box is open, a clock that
# jumps (a suspend, a month asleep, a month end), one bar per X server
# whatever $DISPLAY says, and a screen resized under the running bar.
# usage: daily_use_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session daily "$1" "$2"

faketime_lib="$(dpkg -L libfaketime | grep -m1 'libfaketimeMT.so')"

write_ini() { printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n' >pebblecal.ini; }

# A month file with the given <date> elements.
write_month() { printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="%s" days="%s">%s</root>\r\n' "$1" "$2" "$3" >"$1.xml"; }
# A <date> with one notified schedule starting at the given time.
day_with() { printf '<date value="%s" weekPoint="00" buttonName="normal" fontName="normal"><timeSchedule start="%s" end="23:59" attribute="a" timer="ON" before="0">%s</timeSchedule></date>' "$1" "$2" "$3"; }

# The bar on a stopped clock that the test moves by rewriting the file.
start_bar_on_clock() {
  printf '%s\n' "$1" >"$work/clock"
  PEBBLE_MESSAGE_LOG="$work/messages.log" DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME_NO_CACHE=1 \
    FAKETIME_TIMESTAMP_FILE="$work/clock" LD_PRELOAD="$faketime_lib" ./pebblecal >>"$work/bar.out" 2>&1 &
  bar_pid=$!
  bar_win="$(wait_window '^pebbleCAL$')"
}
set_clock() { printf '%s\n' "$1" >"$work/clock.new" && mv "$work/clock.new" "$work/clock"; }

# Waits up to $3 s until the log $4 (the bar's by default) holds $2 records matching $1.
wait_log() {
  local i log="${4:-$work/messages.log}"
  for i in $(seq $(($3 * 10))); do
    [ "$(grep -c -- "$1" "$log" 2>/dev/null)" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Waits up to 10 s for the bar's process to end.
wait_exit() {
  local i
  for i in $(seq 100); do kill -0 "$bar_pid" 2>/dev/null || { wait "$bar_pid" 2>/dev/null; bar_pid=""; return 0; }; sleep 0.1; done
  return 1
}
visible_named() { xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null | wc -l; }

write_ini

# --- keys and right clicks right after start ------------------------------
# Top bar on 1024: strip client at (5,5) 1014x22, cells 24 wide: day 1 at
# x 85..108, "←" at 834..857; x 7 is the strip's background.
: >"$work/messages.log"
if start_bar '2005-03-15 10:00:00'; then
  # The keyboard starts on today's day: Space opens its editor, Escape closes it.
  xdotool key space
  check "Space after start opens today's editor" wait_window '^スケジュール設定$' >/dev/null
  xdotool key Escape
  check "Escape closes it" wait_gone '^スケジュール設定$'
  xdotool mousemove 97 22 click 3 mousemove 846 16 click 3 mousemove 7 10 click 3
  check "right click on the background asks" wait_log '終了しますか' 1 30
  check "right clicks on a day cell and on ← ask nothing" test "$(grep -c '終了しますか' "$work/messages.log")" = 1
  check "a key after start leaves the bar running" kill -0 "$bar_pid"
  stop_bar
else
  fail "keys: no bar window"
fi

# --- two alarms a minute apart, the first box still open ------------------
write_month 200503 31 "<date value=\"15\" weekPoint=\"00\" buttonName=\"normal\" fontName=\"normal\"><timeSchedule start=\"09:15\" end=\"23:59\" attribute=\"a\" timer=\"ON\" before=\"0\">first</timeSchedule><timeSchedule start=\"09:16\" end=\"23:59\" attribute=\"a\" timer=\"ON\" before=\"0\">second</timeSchedule></date>"
: >"$work/messages.log"
if start_bar '2005-03-15 09:14:55'; then
  check "first alarm shown" wait_log 'first\[a\]' 1 60
  check "second alarm shown a minute later" wait_log 'second\[a\]' 1 120
  check "both boxes open beside the bar" test "$(visible_named)" -ge 3
  # The keyboard stays with the bar (on a day, where Escape does nothing).
  xdotool key Escape
  check "an Escape typed elsewhere closes no box" test "$(visible_named)" -ge 3
  stop_bar
else
  fail "two alarms: no bar window"
fi
rm -f 200503.xml

# --- a suspend across an alarm: shown late, with both times ---------------
write_month 200503 31 "$(day_with 15 08:01 standup)"
: >"$work/messages.log"
if start_bar_on_clock '2005-03-15 08:00:30'; then
  set_clock '2005-03-15 08:03:30'
  check "missed alarm caught up" wait_log 'standup' 1 40
  check "late box names its start and the time now" \
    grep -qz '08時01分開始予定のスケジュール.standup\[a\]の時間になりました..現在時刻：08時03分' "$work/messages.log"
  stop_bar
else
  fail "suspend: no bar window"
fi
rm -f 200503.xml

# --- asleep from the 15th to the 15th of the next month, then a month end --
write_month 200504 30 "$(day_with 15 10:00 april)"
write_month 200505 31 "$(day_with 1 00:00 may)"
: >"$work/messages.log"
if start_bar_on_clock '2005-03-15 10:00:00'; then
  set_clock '2005-04-15 10:00:30'
  check "a month asleep on the same day number is noticed" wait_log 'april\[a\]' 1 40
  set_clock '2005-04-30 23:59:50'
  check "no alarm before midnight" test "$(grep -c 'may\[a\]' "$work/messages.log")" = 0
  set_clock '2005-05-01 00:00:10'
  check "the new month's first alarm" wait_log 'may\[a\]' 1 40
  stop_bar
else
  fail "roll-over: no bar window"
fi

# --- one bar per X server, whatever $DISPLAY says -------------------------
number="${DISPLAY#:}"
if start_bar '2005-03-15 10:00:00'; then
  for spelling in ":$number.0" "unix:$number"; do
    : >"$work/second.log"
    runtime="$(mktemp -d /tmp/pebble-runtime2.XXXXXX)"
    DISPLAY="$spelling" XDG_RUNTIME_DIR="$runtime" PEBBLE_MESSAGE_LOG="$work/second.log" ./pebblecal >>"$work/bar.out" 2>&1 &
    second=$!
    check "$spelling: second start says it is running" wait_log 'すでに起動済みです' 1 30 "$work/second.log"
    kill -TERM "$second" 2>/dev/null
    wait "$second" 2>/dev/null
    rm -rf "$runtime"
  done
  check "one dock on the display" test "$(xdotool search --onlyvisible --name '^pebbleCAL$' | wc -l)" = 1
  check "first bar still running" kill -0 "$bar_pid"
  stop_bar
else
  fail "single instance: no bar window"
fi

# --- the screen resized under the running bar -----------------------------
# "X" lies at x 959..982 on 1024 and at 743..760 on 800 (cells 18 wide).
xrandr --newmode 800x600_e2e 40 800 840 968 1056 600 601 605 628 2>/dev/null
xrandr --addmode screen 800x600_e2e
if start_bar '2005-03-15 10:00:00'; then
  xrandr --output screen --mode 800x600_e2e
  check "shrunk screen: bar re-docked" wait_geometry "$bar_win" "0 0 800 32"
  xdotool mousemove 752 16 click 1
  check "shrunk screen: X is on the screen where the new layout puts it" wait_exit
else
  fail "resize: no bar window"
fi
if start_bar '2005-03-15 10:00:00'; then
  xrandr -s 0
  check "grown screen: bar re-docked" wait_geometry "$bar_win" "0 0 1024 32"
  xdotool mousemove 971 16 click 1
  check "grown screen: X is where the full layout puts it" wait_exit
else
  fail "resize back: no bar window"
fi
[ -n "$bar_pid" ] && stop_bar

e2e_finish
