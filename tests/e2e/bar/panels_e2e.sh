#!/usr/bin/env bash
# Another panel on the bar's edge (Xvfb 1024x768 + openbox): a plain 20-pixel
# top panel started before the bar, ended, and started again after it. The
# bar docks below it, moves up when it ends and down when it comes back, and
# the work area follows each time.
# usage: panels_e2e.sh PEBBLECAL_BINARY REPO_ROOT TEST_DOCK
set -uo pipefail
test_dock="$(realpath "$3")"
source "$(dirname "$0")/../../support/e2e_session.sh"
e2e_session panels "$1" "$2"
dock_pid=""

start_dock() {
  "$test_dock" 20 &
  dock_pid=$!
  wait_window '^pebble-test-dock$' >/dev/null
}
stop_dock() {
  kill "$dock_pid" 2>/dev/null
  wait "$dock_pid" 2>/dev/null
  dock_pid=""
}
trap '[ -n "$dock_pid" ] && kill "$dock_pid" 2>/dev/null; e2e_cleanup' EXIT

write_ini
start_dock
check "the panel reserves its 20 pixels" workarea_is "0,20,1024,748"
start_bar '2005-03-15 10:00:00' || { fail "no bar window"; e2e_finish; }
read -r _ y _ t <<<"$(geometry "$bar_win")"
check "the bar docks below the panel" test "$y" = 20
check "the work area starts below both" workarea_is "0,$((20 + t)),1024,$((748 - t))"

stop_dock
check "the panel gone: the bar moves up" wait_geometry "$bar_win" "0 0 1024 $t"
check "the work area starts below the bar" workarea_is "0,$t,1024,$((768 - t))"

start_dock
check "a panel started after the bar: the bar moves below it" wait_geometry "$bar_win" "0 20 1024 $t"
check "the work area starts below both again" workarea_is "0,$((20 + t)),1024,$((748 - t))"
stop_dock
stop_bar
e2e_finish
