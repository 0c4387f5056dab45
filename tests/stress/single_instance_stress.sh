#!/usr/bin/env bash
# Single instance under stress, on a real desktop (Xvfb + openbox): two bars
# started at the same moment leave exactly one bar, the other says it is
# running; a bar killed with SIGKILL leaves its lock file behind, and the
# next start is not blocked by it.
# usage: single_instance_stress.sh PEBBLECAL_BINARY REPO_ROOT [ROUNDS]
set -uo pipefail
binary="$1"
root="$2"
rounds="${3:-8}"
source "$root/scripts/xsession.sh"
source "$root/tests/support/e2e_lib.sh"

work="$(mktemp -d /tmp/pebble-stress-si.XXXXXX)"
cp "$binary" "$work/pebblecal"
cd "$work" || exit 1
pids=()

cleanup() {
  local p
  for p in "${pids[@]}"; do kill -KILL "$p" 2>/dev/null; done
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT
xsession_start >/dev/null || exit 1

# Visible dock windows of ours.
docks() {
  local w n=0
  for w in $(xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null); do
    is_dock "$w" && n=$((n + 1))
  done
  echo "$n"
}

one_dock() { [ "$(docks)" = 1 ]; }
no_dock() { [ "$(docks)" = 0 ]; }
said_running() { grep -qs 'すでに起動済みです' msg-a.log msg-b.log; }

start() { PEBBLE_MESSAGE_LOG="$work/msg-$1.log" ./pebblecal >>bar.out 2>&1 & }

for round in $(seq "$rounds"); do
  rm -f msg-a.log msg-b.log
  # Both started from one shell line: as close to the same moment as we can.
  start a; a=$!; start b; b=$!
  pids=("$a" "$b")
  check "round $round: one bar" eventually -t 10 one_dock
  check "round $round: the other says it is running" eventually -t 10 said_running
  said="$(cat msg-*.log 2>/dev/null | grep -c 'すでに起動済みです')"
  check "round $round: said once" test "$said" = 1
  # The one that spoke is the loser; dismissing its box ends it.
  if grep -q 'すでに起動済みです' msg-a.log 2>/dev/null; then loser=$a; winner=$b; else loser=$b; winner=$a; fi
  kill -TERM "$loser" 2>/dev/null
  wait "$loser" 2>/dev/null
  check "round $round: still one bar" one_dock
  # A killed bar leaves its lock file; the next start must still win.
  kill -KILL "$winner"
  wait "$winner" 2>/dev/null
  check "round $round: killed bar gone" eventually -t 10 no_dock
  rm -f msg-a.log
  start a; a=$!
  pids=("$a")
  check "round $round: start after a kill" eventually -t 10 one_dock
  check "round $round: not refused" test ! -s msg-a.log
  kill -TERM "$a" 2>/dev/null
  wait "$a" 2>/dev/null
  eventually -t 10 no_dock || fail "round $round: bar did not end"
  pids=()
done

[ "$failures" -eq 0 ]
