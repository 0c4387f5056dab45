# Sourced by the end-to-end scripts: a private copy of the program in a work
# folder (it keeps its INI and month files beside itself), a private X display,
# the check helpers, and clean-up at exit.
#   e2e_session NAME PEBBLECAL_BINARY REPO_ROOT
# sets work, failures and bar_pid and leaves the shell in the work folder.

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what="$1"; shift; if "$@"; then echo "ok: $what"; else fail "$what"; fi; }

e2e_cleanup() {
  [ -n "$bar_pid" ] && kill "$bar_pid" 2>/dev/null
  xsession_stop
  rm -rf "$work"
}

# Waits up to 30 s (a loaded machine starts the bar slowly) for a visible
# window whose name matches; prints its id.
wait_window() {
  local i w
  for i in $(seq 300); do
    w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to 10 s until no visible window's name matches.
wait_gone() {
  local i
  for i in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# "x y w h" of a window (xwininfo: the frame is not counted twice).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Waits up to 5 s for a window's geometry.
wait_geometry() {
  local i
  for i in $(seq 50); do
    [ "$(geometry "$1")" = "$2" ] && return 0
    sleep 0.1
  done
  echo "  geometry is $(geometry "$1"), wanted $2"
  return 1
}

# Starts the bar, at a fake time when one is given ("2005-03-15 10:00:00");
# sets bar_pid and bar_win. libfaketime is preloaded directly, so that $! is
# the bar itself. File times stay real (NO_FAKE_STAT): with faked ones
# fontconfig, running as root, takes the system font cache for stale and
# rewrites it, and the next bar on the machine then fails to map its window.
start_bar() {
  if [ -n "${1:-}" ]; then
    PEBBLE_MESSAGE_LOG="$work/messages.log" DONT_FAKE_MONOTONIC=1 NO_FAKE_STAT=1 FAKETIME="@$1" \
      LD_PRELOAD="$(dpkg -L libfaketime | grep -m1 'libfaketimeMT.so')" ./pebblecal >>"$work/bar.out" 2>&1 &
  else
    PEBBLE_MESSAGE_LOG="$work/messages.log" ./pebblecal >>"$work/bar.out" 2>&1 &
  fi
  bar_pid=$!
  bar_win="$(wait_window '^pebbleCAL$')"
}

# Waits up to 5 s for the first work area, "x,y,w,h".
workarea_is() {
  local i
  for i in $(seq 50); do
    [ "$(xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f1-4 | tr -d ' ')" = "$1" ] && return 0
    sleep 0.1
  done
  echo "  work area is $(xprop -root _NET_WORKAREA)"
  return 1
}

stop_bar() {
  kill -TERM "$bar_pid" 2>/dev/null
  wait "$bar_pid" 2>/dev/null
  bar_pid=""
}

# The exit status of the script, with the bar's output after a failure.
e2e_finish() {
  [ "$failures" -eq 0 ] || { echo "--- bar output"; cat "$work/bar.out" "$work/messages.log" 2>/dev/null; }
  exit $((failures > 0))
}

e2e_session() {
  source "$3/scripts/xsession.sh"
  work="$(mktemp -d "/tmp/pebble-e2e-$1.XXXXXX")"
  cp "$2" "$work/pebblecal"
  cd "$work" || exit 1
  failures=0
  bar_pid=""
  trap e2e_cleanup EXIT
  xsession_start >/dev/null || exit 1
  xdotool mousemove 500 400
}
