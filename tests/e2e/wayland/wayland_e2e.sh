#!/usr/bin/env bash
# The bar in a headless GNOME Wayland session (mutter with Xwayland), started
# as a login starts it: WAYLAND_DISPLAY and DISPLAY set, the Qt Wayland plugin
# installed, no QT_QPA_PLATFORM. It docks through Xwayland on the primary
# monitor and the work area leaves its strip free. Without Xwayland it says
# that docking needs X11 and runs as a plain window.
#   wayland_e2e.sh PEBBLECAL_BINARY REPO_ROOT MAXIMIZE_WINDOW_BINARY
# Exits 77 when mutter or Xwayland is missing (scripts/install-deps.sh installs them).

source "$2/tests/support/e2e_session.sh"  # start_bar, and e2e_lib.sh: check, fail, eventually, wait_window, ...
source "$2/scripts/xsession.sh"  # xsession_wm_announced

# A probe window at x on a monitor, maximised, must cover what the window
# manager leaves of that monitor: "x y w h" of its client area.
#   maximised_is X WANTED
maximised_is() {
  xclock -geometry "100x100+$1+100" -title pebble-probe >/dev/null 2>&1 &
  local probe=$! w status
  w="$(wait_window '^pebble-probe$')"
  eventually -t 5 maximised_to "$w" "$2"
  status=$?
  [ "$status" -eq 0 ] || echo "  maximised to $(geometry "$w"), wanted $2"
  kill "$probe"
  wait "$probe" 2>/dev/null
  return "$status"
}
maximised_to() { "$maximize_tool" "$1" && geometry_is "$1" "$2"; }

# In the session: one bar per "position|geometry|work area[|monitor[|probe x|maximised]]" argument.
inside_x11() {
  eventually xsession_wm_announced
  local case edge want_geometry want_workarea monitor probe_x want_maximised
  for case in "$@"; do
    IFS='|' read -r edge want_geometry want_workarea monitor probe_x want_maximised <<<"$case"
    write_ini "$edge" 0 "monitor=$monitor"
    start_bar
    if [ -z "$bar_win" ]; then fail "position=$edge monitor=$monitor: no bar window"; stop_bar; continue; fi
    check "position=$edge monitor=$monitor: docked at $want_geometry" wait_geometry "$bar_win" "$want_geometry"
    check "position=$edge monitor=$monitor: work area $want_workarea" workarea_is "$want_workarea"
    [ -z "$probe_x" ] ||
      check "position=$edge monitor=$monitor: maximised at x=$probe_x: $want_maximised" maximised_is "$probe_x" "$want_maximised"
    stop_bar
  done
  e2e_finish
}

# In a session without Xwayland: the bar tells why it cannot dock and still runs.
inside_wayland_only() {
  PEBBLE_MESSAGE_LOG="$work/messages.log" ./pebblecal >>"$work/bar.out" 2>&1 &
  bar_pid=$!
  eventually logged 'Xwayland'
  check "message box: docking needs X11 or Xwayland" grep -q 'ドッキングには X11 または Xwayland が必要です' messages.log
  check "stderr: docking needs X11 or Xwayland" grep -q 'docking needs X11 or Xwayland' bar.out
  check "the bar keeps running" kill -0 "$bar_pid"
  # The box is modal before the event loop runs: SIGTERM would only close it.
  kill -KILL "$bar_pid"
  wait "$bar_pid" 2>/dev/null
  e2e_finish
}

failures=0
bar_pid=""
[ -n "${maximize_tool:-}" ] || export maximize_tool="$3"
case "${3:-}" in
  --inside-x11) cd "$work" && inside_x11 "${@:4}" ;;
  --inside-wayland-only) cd "$work" && inside_wayland_only ;;
esac

command -v mutter >/dev/null && command -v Xwayland >/dev/null ||
  { echo "skipped: mutter and Xwayland are not installed"; exit 77; }

work="$(mktemp -d /tmp/pebble-e2e-wayland.XXXXXX)"
export work
trap 'rm -rf "$work"' EXIT
bin="$1"
repo="$2"
cp "$bin" "$work/pebblecal"
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY
# As a GNOME login sets it: Qt alone would then choose Wayland.
export XDG_SESSION_TYPE=wayland
failures=0

# A session lasts as long as the command mutter starts in it.
#   session SCRIPT MUTTER_OPTIONS... -- CASES...
session() {
  local script="$1" options=()
  shift
  while [ "$1" != "--" ]; do options+=("$1"); shift; done
  shift
  timeout 150 dbus-run-session -- mutter --wayland --headless --wayland-display="pebble-$$" "${options[@]}" \
    -- "$0" "$bin" "$repo" "$script" "$@" || failures=$((failures + 1))
}

# The bar is as thick as its texts need in the bar's font: 43 at the top or
# bottom, 45 at the left or right. Only the bar's monitor loses the strip. The edge between the monitors
# reserves nothing: a strut there would take the second monitor's room as
# well. An unplugged monitor gives the primary.
echo "# two monitors, 1280x800 (primary) and 1024x768 on its right"
session --inside-x11 --virtual-monitor 1280x800 --virtual-monitor 1024x768 -- \
  "1|0 0 1280 43|0,43,2304,757" "0|0 0 45 800|45,0,2259,800" \
  "1|1280 0 1024 43|0,43,2304,757|XWAYLAND1|100|0 37 1280 763" "2|2259 0 45 768|0,0,2259,800|XWAYLAND1" \
  "2|1235 0 45 800|0,0,2304,800|XWAYLAND0|1400|1280 37 1024 731" "0|1280 0 45 768|0,0,2304,800|XWAYLAND1|100|0 37 1280 763" \
  "1|0 0 1280 43|0,43,2304,757|VGA-1"
echo "# one monitor, 1280x800"
session --inside-x11 --virtual-monitor 1280x800 -- "2|1235 0 45 800|0,0,1235,800" "3|0 757 1280 43|0,0,1280,757"
echo "# no Xwayland"
session --inside-wayland-only --virtual-monitor 1280x800 --no-x11 --
exit $((failures > 0))
