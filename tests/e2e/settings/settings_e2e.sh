#!/usr/bin/env bash
# The settings sheet on a real desktop (Xvfb 1024x768 + openbox): the bar
# docked at the top is moved to the bottom edge through the sheet, and the
# new edge is in the INI file.
# usage: settings_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
binary="$1"
root="$2"
source "$root/scripts/xsession.sh"

work="$(mktemp -d /tmp/pebble-e2e-settings.XXXXXX)"
cp "$binary" "$work/pebblecal"
cd "$work" || exit 1
failures=0
bar_pid=""

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

cleanup() {
  [ -n "$bar_pid" ] && kill "$bar_pid" 2>/dev/null
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT
xsession_start >/dev/null || exit 1
xdotool mousemove 500 400

geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
wait_geometry() {
  local i
  for i in $(seq 50); do
    [ "$(geometry "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  echo "  geometry is $(geometry "$1"), wanted $2"
  return 1
}
wait_window() {
  local i w
  for i in $(seq 100); do
    w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n' >pebblecal.ini
PEBBLE_MESSAGE_LOG="$work/messages.log" ./pebblecal >>"$work/bar.out" 2>&1 &
bar_pid=$!
bar_win="$(wait_window "^pebbleCAL$")" || { fail "no bar window"; cat "$work/bar.out"; exit 1; }
check "docked at the top" wait_geometry "$bar_win" "0 0 1024 32"

# "設定" is the fourth of the six buttons right of the day cells.
xdotool mousemove 919 16 click 1
sheet="$(wait_window "^アプリケーション設定$")" || { fail "no settings sheet"; [ -n "${PEBBLE_E2E_SHOT:-}" ] && import -window root "$PEBBLE_E2E_SHOT"; exit 1; }
xdotool windowactivate --sync "$sheet" 2>/dev/null
# From the tab bar: "↑" "→" "←" "↓"; press "↓", then OK (the default button).
xdotool key --window "$sheet" Tab Tab Tab Tab space Return
check "docked at the bottom" wait_geometry "$bar_win" "0 736 1024 32"
for i in $(seq 50); do grep -q 'position=3' pebblecal.ini && break; sleep 0.1; done
check "new edge in the INI" grep -q 'position=3' pebblecal.ini
check "all settings written" grep -q 'holidays=0' pebblecal.ini

kill -TERM "$bar_pid" 2>/dev/null
wait "$bar_pid" 2>/dev/null
bar_pid=""
[ "$failures" -eq 0 ] || { echo "--- bar output"; cat "$work/bar.out"; }
exit $((failures > 0))
