# Sourced by the end-to-end scripts: a private copy of the program in a work
# folder (it keeps its INI and month files beside itself), a private X display,
# the bar started and stopped, and clean-up at exit; the verdicts and waits
# come from e2e_lib.sh.
#   e2e_session NAME PEBBLECAL_BINARY REPO_ROOT
# sets work, failures and bar_pid and leaves the shell in the work folder.
# Screenshots (`shot`, and one at the end of a failed run) go to
# artefacts/e2e/NAME in the build folder, beside bin/ of the binary.

source "$(dirname "${BASH_SOURCE[0]}")/e2e_lib.sh"

# Runs the calling script again on a private session bus, once, so that the
# accessibility bus and the keyring it starts are the test's own:
#   own_session_bus "$0" "$@"
own_session_bus() {
  [ -n "${PEBBLE_OWN_BUS:-}" ] && return 0
  PEBBLE_OWN_BUS=1 exec dbus-run-session -- "$@"
}

e2e_cleanup() {
  [ -n "$bar_pid" ] && kill "$bar_pid" 2>/dev/null
  xsession_stop
  rm -rf "$work"
}

# Starts the bar, at a fake time when one is given ("2005-03-15 10:00:00");
# sets bar_pid and bar_win. libfaketime is preloaded directly, so that $! is
# the bar itself. File times stay real (NO_FAKE_STAT): with faked ones
# fontconfig, running as root, takes the system font cache for stale and
# rewrites it, and the next bar on the machine then fails to map its window.
start_bar() {
  if [ -n "${1:-}" ]; then
    launch_bar FAKETIME="@$1"
  else
    launch_bar
  fi
}

# Starts the bar on a stopped clock that set_clock moves ("2005-03-15 08:00:30").
start_bar_on_clock() {
  printf '%s\n' "$1" >"$work/clock"
  launch_bar FAKETIME_NO_CACHE=1 FAKETIME_TIMESTAMP_FILE="$work/clock"
}
# Starts the bar with its clocks running SPEED times as fast from TIME: the
# monotonic clock too, so that its 15-second alarm tick comes SPEED times as
# often and a minute passes in 60/SPEED seconds.
start_bar_fast() { launch_bar FAKETIME="@$1 x$2" DONT_FAKE_MONOTONIC=0; }
set_clock() { printf '%s\n' "$1" >"$work/clock.new" && mv "$work/clock.new" "$work/clock"; }

# The bar with the given faketime settings (none: the real time).
launch_bar() {
  local faked=()
  [ $# -gt 0 ] && faked=(DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 "$@"
    LD_PRELOAD="$(dpkg -L libfaketime | grep -m1 'libfaketimeMT.so')")
  env PEBBLE_MESSAGE_LOG="$work/messages.log" "${faked[@]}" ./pebblecal >>"$work/bar.out" 2>&1 &
  bar_pid=$!
  bar_win="$(wait_window '^pebbleCAL$')"
}

bar_ended() { ! kill -0 "$bar_pid" 2>/dev/null; }

# The running bar through AT-SPI (atspi_bar.py beside this file; the bar
# started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on a private session bus).
e2e_support="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
atspi() { /usr/bin/python3 "$e2e_support/atspi_bar.py" "$bar_pid" "$@"; }
# Keys typed as a user types them.
typed() { xdotool type --delay 40 "$@"; }

stop_bar() {
  kill -TERM "$bar_pid" 2>/dev/null
  wait "$bar_pid" 2>/dev/null
  bar_pid=""
}

# The whole screen as artefacts/e2e/NAME/LABEL.png.
shot() {
  [ -n "${shots:-}" ] || return 0
  import -window root "$shots/$1.png" 2>/dev/null || echo "  no screenshot $1"
}

# The exit status of the script, with the bar's output and a screenshot after a failure.
e2e_finish() {
  if [ "$failures" -gt 0 ]; then
    shot failed
    echo "--- bar output (screenshots in $shots)"
    cat "$work/bar.out" "$work/messages.log" 2>/dev/null
  fi
  exit $((failures > 0))
}

e2e_session() {
  source "$3/scripts/xsession.sh"
  work="$(mktemp -d "/tmp/pebble-e2e-$1.XXXXXX")"
  shots="$(cd "$(dirname "$2")/.." && pwd)/artefacts/e2e/$1"
  rm -rf "$shots" && mkdir -p "$shots"
  cp "$2" "$work/pebblecal"
  cd "$work" || exit 1
  failures=0
  bar_pid=""
  trap e2e_cleanup EXIT
  xsession_start >/dev/null || exit 1
  xdotool mousemove 500 400
}
