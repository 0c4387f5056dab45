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

# Waits up to 10 s for a visible window whose name matches; prints its id.
wait_window() {
  local i w
  for i in $(seq 100); do
    w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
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
