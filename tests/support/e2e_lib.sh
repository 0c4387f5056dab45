# Sourced by the end-to-end and stress scripts (e2e_session.sh sources it):
# the verdicts, one way to wait, and the X and file helpers they share.
#   check WHAT COMMAND...   runs COMMAND; prints "ok: WHAT", or counts a
#                           failure and returns 1
#   fail WHAT               counts a failure into $failures
#   eventually [-t SECONDS] COMMAND...   waits (30 s by default) for COMMAND to succeed
# A loaded machine is slow, never wrong: tests wait for a condition with
# `eventually` (or a helper built on it) instead of sleeping, and a wait for
# what should come soon is as long as the default (a passing check returns
# as soon as its condition holds).

failures="${failures:-0}"
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {
  local what="$1"
  shift
  if "$@"; then
    echo "ok: $what"
  else
    fail "$what"
    return 1
  fi
}

# Tries COMMAND every tenth of a second until it succeeds or SECONDS (of wall
# time, however slow each try is) have passed; one last try after that.
eventually() {
  local seconds=30
  if [ "$1" = "-t" ]; then
    seconds="$2"
    shift 2
  fi
  local deadline=$((SECONDS + seconds))
  while [ "$SECONDS" -lt "$deadline" ]; do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# True once a probe started in the background listens (it creates READY) or
# has ended, so a probe that failed early is reported by its status, not by a
# wait that runs out.
#   eventually -t 60 probe_listens READY PID
probe_listens() { [ -e "$1" ] || ! kill -0 "$2" 2>/dev/null; }

# True when the log (the bar's message log by default) holds at least COUNT
# (default 1) lines matching the grep pattern.
#   logged PATTERN [COUNT [LOG]]
logged() {
  local count
  count="$(grep -c -- "$1" "${3:-$work/messages.log}" 2>/dev/null)"
  [ "${count:-0}" -ge "${2:-1}" ]
}

# pebblecal.ini in the working folder, with the CRLF line ends the program
# writes: the [WINDOW] section's edge (default 1, the top) and auto-hide
# (default 0), then any further lines as given ("monitor=VGA-1", "[SOUND]",
# "sound=0").
#   write_ini [POSITION [HIDE [LINE...]]]
write_ini() {
  local lines=("[WINDOW]" "position=${1:-1}" "hide=${2:-0}")
  [ $# -gt 2 ] && lines+=("${@:3}")
  printf '%s\r\n' "${lines[@]}" >pebblecal.ini
}

is_dock() { xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_DOCK; }

# The id of the first visible window whose name matches; fails when none does.
visible_window() {
  local w
  w="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)"
  [ -n "$w" ] && echo "$w"
}
has_no_window() { ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# Waits for a visible window whose name matches (30 s: a loaded machine starts
# the bar slowly); prints its id.
wait_window() { eventually visible_window "$1"; }
# Waits until no visible window's name matches.
wait_gone() { eventually has_no_window "$1"; }

# "x y w h" of a window (xwininfo: the frame is not counted twice).
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}
geometry_is() { [ "$(geometry "$1")" = "$2" ]; }

# Waits for a window's geometry, "x y w h".
wait_geometry() {
  eventually geometry_is "$1" "$2" && return 0
  echo "  geometry is $(geometry "$1"), wanted $2"
  return 1
}

# The first work area, "x,y,w,h".
workarea() { xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f1-4 | tr -d ' '; }
workarea_now_is() { [ "$(workarea)" = "$1" ]; }

# Waits for the first work area, "x,y,w,h".
workarea_is() {
  eventually workarea_now_is "$1" && return 0
  echo "  work area is $(workarea), wanted $1"
  return 1
}
