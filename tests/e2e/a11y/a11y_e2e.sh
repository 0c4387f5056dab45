#!/usr/bin/env bash
# The bar as a screen reader and a keyboard-only user meet it (Xvfb
# 1024x768 + openbox, a private session bus that starts the accessibility
# bus), today being Friday 8 January 2027: the tree read through AT-SPI,
# the day of a holiday with a schedule, and the bar driven by keys alone.
# usage: a11y_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../support/e2e_session.sh"
own_session_bus "$0" "$@"
e2e_session a11y "$1" "$2"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

write_ini 1 0 '[SOUND]' sound=0 fileName=
# 11 January 2027 is Coming of Age Day, with a meeting and a two-line memo.
printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="202701" days="31"><date value="11" weekPoint="01" buttonName="normal" fontName="holiday"><timeSchedule start="10:00" end="11:00" attribute="会議" timer="ON" before="10">定例会議</timeSchedule><Message>資料を印刷\r\n二行目</Message></date></root>\r\n' |
  iconv -f UTF-8 -t SHIFT_JIS >202701.xml

# The probe (the system's Python, which has the GObject bindings of AT-SPI)
# listens before the bar starts.
/usr/bin/python3 "$here/atspi_probe.py" "$work/bar.pid" "$work/messages.log" "$work/probe.ready" &
probe=$!
eventually -t 60 probe_listens "$work/probe.ready" "$probe"
start_bar '2027-01-08 09:00:00' || fail "no bar window"
echo "${bar_pid:-0}" >"$work/bar.pid"
wait "$probe"
status=$?
[ "$status" -eq 0 ] || fail "the bar as AT-SPI shows it ($status)"
check "the bar still runs" kill -0 "$bar_pid"
stop_bar
e2e_finish
