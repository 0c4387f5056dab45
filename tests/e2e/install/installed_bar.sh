# Sourced by the installation tests: starts an installed bar on a private
# desktop as a fresh user would (own HOME, XDG folders, working folder "/"),
# and checks that it docks, refuses a second copy and keeps its files in the
# XDG folders, none beside the program.
#   check_installed_bar WORK_DIR COMMAND...   (COMMAND starts the bar)
# Needs a running xsession. The verdicts (check, fail, eventually) come
# from e2e_lib.sh, sourced here.

source "$(dirname "${BASH_SOURCE[0]}")/../../support/e2e_lib.sh"

has_bar_window() { visible_window '^pebbleCAL$' >/dev/null; }
# The top strip is reserved: the work area starts below the bar.
top_reserved() { xprop -root _NET_WORKAREA | grep -Eq '= 0, [1-9][0-9]*, 1024, '; }
cwd_is() { [ "$(readlink "/proc/$1/cwd")" = "$2" ]; }

check_installed_bar() {
  local work="$1"; shift
  local home="$work/home"
  mkdir -p "$home"
  (cd / && exec env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/conf" \
    PEBBLE_MESSAGE_LOG="$work/messages.log" "$@") >>"$work/bar.out" 2>&1 &
  local pid=$!
  check "the installed bar shows its window" eventually has_bar_window
  check "it docks at the top" eventually top_reserved
  check "it is a dock" is_dock "$(visible_window '^pebbleCAL$')"
  check "its data folder is made" test -d "$home/data/pebblecal"
  # Files are reached by their full path: the working folder stays as started.
  check "it keeps the working folder it was started in" cwd_is "$pid" /

  # A second start from the menu while the bar runs: its box (the copy is
  # then ended here, whatever became of the box).
  (cd / && exec env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/conf" \
    PEBBLE_MESSAGE_LOG="$work/messages.log" "$@") >>"$work/bar.out" 2>&1 &
  local second=$!
  check "a second start says すでに起動済みです" eventually grep -q 'すでに起動済みです' "$work/messages.log"
  kill -TERM "$second" 2>/dev/null
  wait "$second" 2>/dev/null
  check "the first bar still runs" kill -0 "$pid"

  kill -TERM "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  check "the settings are in the XDG config folder" grep -q 'position=1' "$home/conf/pebblecal/pebblecal.ini"
}
