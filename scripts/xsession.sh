#!/usr/bin/env bash
# A private X display for end-to-end tests and scripts: Xvfb (1024x768x24) on
# a free display number with openbox as the EWMH window manager.
#
#   source scripts/xsession.sh; xsession_start; ...; xsession_stop
#   scripts/xsession.sh run -- COMMAND [ARGS...]   # runs COMMAND on the display, returns its status
#
# xsession_start exports DISPLAY (and XDG_RUNTIME_DIR, 0700, when unset) and
# prints the DISPLAY.

xsession_start() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d /tmp/pebble-runtime.XXXXXX)"
    export XDG_RUNTIME_DIR
    XSESSION_RUNTIME_DIR="$XDG_RUNTIME_DIR"
  fi
  chmod 700 "$XDG_RUNTIME_DIR"

  local numfile
  numfile="$(mktemp /tmp/pebble-xvfb.XXXXXX)"
  # -displayfd lets the server pick a free display number and report it.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XSESSION_XVFB_PID=$!
  local i
  for i in $(seq 100); do
    [ -s "$numfile" ] && break
    kill -0 "$XSESSION_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$numfile" ]; then
    rm -f "$numfile"
    echo "xsession: Xvfb did not start" >&2
    xsession_stop
    return 1
  fi
  DISPLAY=":$(tr -d '[:space:]' <"$numfile")"
  export DISPLAY
  rm -f "$numfile"

  openbox --sm-disable >/dev/null 2>&1 &
  XSESSION_WM_PID=$!
  # The window manager is ready once it announces itself on the root window.
  for i in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$XSESSION_WM_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    echo "xsession: openbox did not start" >&2
    xsession_stop
    return 1
  fi
  echo "$DISPLAY"
}

xsession_stop() {
  local pid
  for pid in ${XSESSION_WM_PID:-} ${XSESSION_XVFB_PID:-}; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  XSESSION_WM_PID=""
  XSESSION_XVFB_PID=""
  # Only the runtime folder made here goes away.
  if [ -n "${XSESSION_RUNTIME_DIR:-}" ]; then
    rm -rf "$XSESSION_RUNTIME_DIR"
    unset XDG_RUNTIME_DIR
    XSESSION_RUNTIME_DIR=""
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -uo pipefail
  if [ "${1:-}" != "run" ] || [ "${2:-}" != "--" ] || [ $# -lt 3 ]; then
    echo "usage: $0 run -- COMMAND [ARGS...]   (or source it and call xsession_start / xsession_stop)" >&2
    exit 2
  fi
  shift 2
  xsession_start >/dev/null || exit 1
  trap xsession_stop EXIT
  "$@"
  exit $?
fi
