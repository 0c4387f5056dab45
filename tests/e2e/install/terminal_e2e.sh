#!/usr/bin/env bash
# Both programs in a terminal without any display: help and version on
# standard output with status 0, a start without a session as one line and
# status 1 (no toolkit abort), a wrong call as its usage on standard error
# with status 2.
# usage: terminal_e2e.sh BIN_DIR VERSION
set -uo pipefail
bin="$1"
version="$2"
work="$(mktemp -d /tmp/pebble-e2e-terminal.XXXXXX)"
chmod 700 "$work"
trap 'rm -rf "$work"' EXIT
failures=0

# expect STATUS STDOUT_PATTERN STDERR_PATTERN COMMAND...: the patterns are
# grep -E expressions for the whole stream, its line ends as "~" ("" for an
# empty stream).
expect() {
  local status="$1" out="$2" err="$3"; shift 3
  # A wrong call that starts the bar anyway is ended, and fails here.
  timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work" XDG_RUNTIME_DIR="$work" "$@" >"$work/out" 2>"$work/err" </dev/null
  local got=$?
  local ok=1
  [ "$got" -eq "$status" ] || ok=0
  matches "$work/out" "$out" || ok=0
  matches "$work/err" "$err" || ok=0
  if [ "$ok" -eq 1 ]; then
    echo "ok: $*"
  else
    echo "FAIL: $* (status $got)"; echo "--- stdout"; cat "$work/out"; echo "--- stderr"; cat "$work/err"
    failures=$((failures + 1))
  fi
}
matches() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else tr '\n' '~' <"$1" | grep -Eq "^$2\$"; fi
}

usage_cli='usage: pebblecal-cli holidays .*'
expect 0 "usage: pebblecal .*See pebblecal\(1\)\.~" "" "$bin/pebblecal" --help
expect 0 "usage: pebblecal .*" "" "$bin/pebblecal" -h
expect 0 "pebblecal $version~" "" "$bin/pebblecal" --version
expect 0 "pebblecal $version~" "" "$bin/pebblecal" -V
expect 1 "" "pebblecal: needs an X11 or Wayland session[^~]*~" "$bin/pebblecal"
expect 2 "" "pebblecal: unknown argument: --bogus~usage: pebblecal .*" env QT_QPA_PLATFORM=offscreen "$bin/pebblecal" --bogus
expect 0 "$usage_cli--json.*" "" "$bin/pebblecal-cli" --help
expect 0 "pebblecal-cli $version~" "" "$bin/pebblecal-cli" --version
expect 2 "" "$usage_cli" "$bin/pebblecal-cli"
expect 2 "" "pebblecal-cli: unknown command: calendar~$usage_cli" "$bin/pebblecal-cli" calendar
expect 2 "" "pebblecal-cli: unknown argument: --bogus~$usage_cli" "$bin/pebblecal-cli" month --bogus

exit $((failures > 0))
