#!/usr/bin/env bash
# The bar left running as a user would (Xvfb 1024x768 + openbox): keys and
# right clicks right after start, alarms while a box is open, a clock that
# jumps (a suspend, a month asleep, a month end), one bar per X server
# whatever $DISPLAY says, and a screen resized under the running bar.
# usage: daily_use_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session daily "$1" "$2"

# A month file with the given <date> elements.
write_month() { printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="%s" days="%s">%s</root>\r\n' "$1" "$2" "$3" >"$1.xml"; }
# A <date> with one notified schedule starting at the given time.
day_with() { printf '<date value="%s" weekPoint="00" buttonName="normal" fontName="normal"><timeSchedule start="%s" end="23:59" attribute="a" timer="ON" before="0">%s</timeSchedule></date>' "$1" "$2" "$3"; }

# Waits up to 10 s for the bar's process to end.
wait_exit() {
  eventually -t 10 bar_ended || return 1
  wait "$bar_pid" 2>/dev/null
  bar_pid=""
}
visible_named() { xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null | wc -l; }

write_ini

# --- keys and right clicks right after start ------------------------------
# Top bar on 1024 (43 high): day 1 from x 68, its number row from y 20;
# "←" at 841..871; (7, 10) is the strip's background by the year.
: >"$work/messages.log"
if start_bar '2005-03-15 10:00:00'; then
  # The keyboard starts on today's day: Space opens its editor, Escape closes it.
  xdotool key space
  check "Space after start opens today's editor" wait_window '^スケジュール設定$' >/dev/null
  xdotool key Escape
  check "Escape closes it" wait_gone '^スケジュール設定$'
  xdotool mousemove 80 30 click 3 mousemove 856 30 click 3 mousemove 7 10 click 3
  check "right click on the background asks" eventually logged '終了しますか'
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
  check "first alarm shown" eventually -t 60 logged 'first\[a\]'
  check "second alarm shown a minute later" eventually -t 120 logged 'second\[a\]'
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
  check "missed alarm caught up" eventually -t 40 logged 'standup'
  check "late box says how late it is" \
    grep -qz '08時01分開始予定のスケジュール.standup\[a\]の開始時刻を2分過ぎています.（2分遅れの通知です）..現在時刻：08時03分' "$work/messages.log"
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
  check "a month asleep on the same day number is noticed" eventually -t 40 logged 'april\[a\]'
  set_clock '2005-04-30 23:59:50'
  check "no alarm before midnight" test "$(grep -c 'may\[a\]' "$work/messages.log")" = 0
  set_clock '2005-05-01 00:00:10'
  check "the new month's first alarm" eventually -t 40 logged 'may\[a\]'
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
    check "$spelling: second start says it is running" eventually logged 'すでに起動済みです' 1 "$work/second.log"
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
# "X" lies at x 983..1018 on 1024 and at 769..794 on 800.
# Waits up to 5 s for the bar to span the screen's width from the top left.
spans() { [ "$(geometry "$bar_win" | cut -d' ' -f1-3)" = "0 0 $1" ]; }
wait_width() {
  eventually -t 5 spans "$1" && return 0
  echo "  geometry is $(geometry "$bar_win")"
  return 1
}
xrandr --newmode 800x600_e2e 40 800 840 968 1056 600 601 605 628 2>/dev/null
xrandr --addmode screen 800x600_e2e
if start_bar '2005-03-15 10:00:00'; then
  xrandr --output screen --mode 800x600_e2e
  check "shrunk screen: bar re-docked" wait_width 800
  xdotool mousemove 781 21 click 1
  check "shrunk screen: X is on the screen where the new layout puts it" wait_exit
else
  fail "resize: no bar window"
fi
if start_bar '2005-03-15 10:00:00'; then
  xrandr -s 0
  check "grown screen: bar re-docked" wait_width 1024
  xdotool mousemove 997 21 click 1
  check "grown screen: X is where the full layout puts it" wait_exit
else
  fail "resize back: no bar window"
fi
[ -n "$bar_pid" ] && stop_bar

e2e_finish
