#!/usr/bin/env bash
# A private X display for end-to-end tests and scripts: Xvfb (1024x768x24) on
# a free display number with openbox as the EWMH window manager;
# XSESSION_SCREEN (WIDTHxHEIGHTxDEPTH) gives the screen another size.
#
#   source scripts/xsession.sh; xsession_start; ...; xsession_stop
#   scripts/xsession.sh run -- COMMAND [ARGS...]   # runs COMMAND on the display, returns its status
#
# xsession_start exports DISPLAY (and XDG_RUNTIME_DIR, 0700, when unset) and
# prints the DISPLAY once openbox manages windows.

# Waits up to `tenths` tenths of a second for a command to succeed while the
# process `pid` lives.
xsession_wait() {
  local tenths="$1" pid="$2" i
  shift 2
  for i in $(seq "$tenths"); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  "$@"
}

xsession_wm_announced() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# True once the window manager frames a window of class pebble-wm-probe.
xsession_probe_framed() {
  local w
  w="$(xdotool search --classname '^pebble-wm-probe$' 2>/dev/null | head -1)"
  [ -n "$w" ] && xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
}

# openbox announces itself before it manages windows, and a window mapped in
# that gap may never be shown. So the session counts as ready only once a
# probe window is framed; a probe left unframed for 5 s is replaced by a new
# one, for up to a minute.
xsession_wm_manages() {
  local try probe status=1
  for try in $(seq 12); do
    xlogo -name pebble-wm-probe -geometry 16x16+0+0 >/dev/null 2>&1 &
    probe=$!
    xsession_wait 50 "$XSESSION_WM_PID" xsession_probe_framed
    status=$?
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ "$status" -eq 0 ] && return 0
    kill -0 "$XSESSION_WM_PID" 2>/dev/null || return 1
  done
  return 1
}

# A slow machine sometimes starts a session whose window manager never
# manages windows; that session is thrown away and another one started.
xsession_start() {
  local attempt
  for attempt in 1 2 3; do
    xsession_start_once && { echo "$DISPLAY"; return 0; }
    echo "xsession: start $attempt failed" >&2
  done
  return 1
}

xsession_start_once() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d /tmp/pebble-runtime.XXXXXX)"
    export XDG_RUNTIME_DIR
    XSESSION_RUNTIME_DIR="$XDG_RUNTIME_DIR"
  fi
  chmod 700 "$XDG_RUNTIME_DIR"

  local numfile
  numfile="$(mktemp /tmp/pebble-xvfb.XXXXXX)"
  # -displayfd lets the server pick a free display number and report it.
  Xvfb -displayfd 3 -screen 0 "${XSESSION_SCREEN:-1024x768x24}" -nolisten tcp 3>"$numfile" >/dev/null 2>&1 &
  XSESSION_XVFB_PID=$!
  if ! xsession_wait 300 "$XSESSION_XVFB_PID" test -s "$numfile"; then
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
  if ! xsession_wait 300 "$XSESSION_WM_PID" xsession_wm_announced; then
    echo "xsession: openbox did not start" >&2
    xsession_stop
    return 1
  fi
  if ! xsession_wm_manages; then
    echo "xsession: openbox does not manage windows" >&2
    xsession_stop
    return 1
  fi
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
