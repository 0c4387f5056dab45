#!/usr/bin/env bash
# Idle cost of a docked bar: wake-ups and CPU time over an idle interval.
#
#   scripts/idle-cost.sh [--seconds N] [--build DIR] [--auto-hide]
#
# Starts the bar under Xvfb + openbox in a fresh work folder, lets it settle,
# then reads every thread's voluntary context switches (each one is a sleep
# that ended in a wake-up) and CPU ticks from /proc at the start and the end
# of the interval (default 300 s). --auto-hide starts the bar auto-hidden;
# the pointer stays away from it, so it lies collapsed and idle.
set -uo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
seconds=300
build="$repo/build"
autohide=0
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --auto-hide) autohide=1; shift ;;
    *) echo "usage: $0 [--seconds N] [--build DIR] [--auto-hide]" >&2; exit 2 ;;
  esac
done
bar="$build/bin/pebblecal"
[ -x "$bar" ] || { echo "missing $bar" >&2; exit 2; }

source "$repo/scripts/xsession.sh"
work="$(mktemp -d /tmp/pebble-idle.XXXXXX)"
pid=""
# Waits for the bar only: a bare wait would also wait for the X server and
# window manager that xsession_stop is about to end, and never return.
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; xsession_stop; rm -rf "$work"; }
trap cleanup EXIT
xsession_start >/dev/null || exit 1
xdotool mousemove 500 400

cp "$bar" "$work/pebblecal"
[ "$autohide" = 1 ] && printf '[WINDOW]\r\nposition=1\r\nhide=1\r\n' >"$work/pebblecal.ini"
(cd "$work" && exec ./pebblecal) &
pid=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 5  # start-up work (fonts, first paint, an auto-hide bar collapsing) is not idle cost

# "wakeups cpu_ticks threads" summed over the process's threads.
sample() {
  local t wake=0 ticks=0 n=0 v s
  for t in /proc/"$pid"/task/*; do
    v="$(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "$t/status" 2>/dev/null)" || continue
    s="$(sed 's/.*) //' "$t/stat" 2>/dev/null | awk '{ print $12 + $13 }')"
    wake=$((wake + ${v:-0})); ticks=$((ticks + ${s:-0})); n=$((n + 1))
  done
  echo "$wake $ticks $n"
}
per_thread() {
  local t
  for t in /proc/"$pid"/task/*; do
    printf '%s %s %s\n' "$(cat "$t/comm")" "$(sed -n 's/^voluntary_ctxt_switches:[[:space:]]*//p' "$t/status")" \
      "$(sed -n 's/^nonvoluntary_ctxt_switches:[[:space:]]*//p' "$t/status")"
  done
}

per_thread >"$work/before.txt"
read -r w0 c0 _ < <(sample)
sleep "$seconds"
kill -0 "$pid" 2>/dev/null || { echo "the bar ended during the interval" >&2; exit 1; }
read -r w1 c1 n < <(sample)
per_thread >"$work/after.txt"

hz="$(getconf CLK_TCK)"
echo "idle ${seconds} s, ${n} threads, auto-hide ${autohide}"
awk -v w="$((w1 - w0))" -v c="$((c1 - c0))" -v s="$seconds" -v hz="$hz" 'BEGIN {
  printf "wake-ups  %d  (%.2f per minute)\n", w, w * 60 / s
  printf "CPU       %.0f ms  (%.3f ms per minute)\n", c * 1000 / hz, c * 1000 / hz * 60 / s }'
echo "per thread (name, voluntary, involuntary switches during the interval):"
paste "$work/before.txt" "$work/after.txt" | awk '{ printf "  %-16s %6d %6d\n", $1, $5 - $2, $6 - $3 }'
