#!/usr/bin/env bash
# Start-up harness: runs the bar N times under Xvfb + openbox and reports the
# medians of the time from exec to its window mapped and painted, its CPU time
# (user + system) to that paint, its peak RSS and its private memory; with a
# compared program also the ratios of the bar's medians to that program's.
#
#   scripts/startup-bench.sh [--runs N] [--build DIR] [--compare PROGRAM] [--compare-gsimplecal] [--callgrind]
#
# Every run starts from a fresh work folder holding a private copy of the
# program (so its INI and month files stay there) on one shared display.
# --compare runs a second program the same way, interleaved run by run so
# that both see the same machine load; --compare-gsimplecal installs
# Debian's gsimplecal when missing and compares with it.
# --callgrind adds, from one run of each program under valgrind, the
# instructions executed from exec to the first paint (callgrind's Ir): a
# figure that the machine's load does not change.
# Needs the startup_watch tool: configure with -DPEBBLE_BENCH=ON and build
# the target startup_watch (scripts/build.sh does not).
set -uo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
runs=15
build="$repo/build"
compare=""
callgrind=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    --compare) compare="$2"; shift 2 ;;
    --compare-gsimplecal)
      if ! command -v gsimplecal >/dev/null; then
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends gsimplecal >/dev/null || exit 1
      fi
      compare="$(command -v gsimplecal)"; shift ;;
    --callgrind) callgrind=1; shift ;;
    *) echo "usage: $0 [--runs N] [--build DIR] [--compare PROGRAM] [--compare-gsimplecal] [--callgrind]" >&2; exit 2 ;;
  esac
done

build="$(cd "$build" && pwd)" || exit 2  # each run changes to its own folder
watch="$build/bin/startup_watch"
bar="$build/bin/pebblecal"
for f in "$watch" "$bar"; do
  [ -x "$f" ] || { echo "missing $f (configure with -DPEBBLE_BENCH=ON, build startup_watch and pebblecal)" >&2; exit 2; }
done

source "$repo/scripts/xsession.sh"
results="$(mktemp -d /tmp/pebble-startup.XXXXXX)"
cleanup() { xsession_stop; rm -rf "$results"; }
trap cleanup EXIT
xsession_start >/dev/null || exit 1

# Runs the program of "$1" in the fresh folder "$2" with the watcher's other arguments.
start_in() {
  local kind="$1" work="$2"; shift 2
  if [ "$kind" = bar ]; then
    cp "$bar" "$work/pebblecal"
    (cd "$work" && "$watch" "$@" -- ./pebblecal)
  else
    (cd "$work" && HOME="$work" "$watch" "$@" -- "$compare")
  fi
}

# One run: prints "map_ms=... paint_ms=... cpu_ms=... hwm_kb=... priv_kb=... dirty_kb=..." or nothing on failure.
run_once() {
  local work kind="$1"
  work="$(mktemp -d "$results/run.XXXXXX")"
  start_in "$kind" "$work"
  rm -rf "$work"
}

# Instructions to the first paint, from callgrind's dump at that paint.
instructions() {
  local work kind="$1"
  work="$(mktemp -d "$results/run.XXXXXX")"
  start_in "$kind" "$work" --timeout-ms 300000 --settle-ms 0 --callgrind-dump >/dev/null 2>&1
  sed -n -E 's/^(totals|summary): *([0-9]+).*/\2/p' "$work"/callgrind.out.*.1 2>/dev/null | head -n 1 |
    awk -v what="$2" '{ printf "%-10s %.1f M instructions to the first paint (callgrind)\n", what, $1 / 1e6 }'
  rm -rf "$work"
}

# Median and spread of one column.
summary() {
  sort -n | awk -v what="$1" '{ v[NR] = $1 } END {
    if (NR == 0) { printf "%-10s no successful run\n", what; exit }
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%-10s median %8.1f   min %8.1f   max %8.1f   (n=%d)\n", what, m, v[1], v[NR], NR }'
}

field() { sed -n "s/.*$1=\([-0-9.]*\).*/\1/p" | awk '$1 >= 0'; }

# A first, unmeasured start warms the page cache and the font cache.
run_once bar >/dev/null
[ -n "$compare" ] && run_once other >/dev/null
for i in $(seq "$runs"); do
  run_once bar >>"$results/bar.txt"
  [ -n "$compare" ] && run_once other >>"$results/other.txt"
done

# name key scale label: one summary line per measured column.
columns=("map_ms 1 map ms" "paint_ms 1 paint ms" "cpu_ms 1 cpu ms" "hwm_kb 1024 peak MB" "priv_kb 1024 private MB" "dirty_kb 1024 dirty MB")

column() { field "$2" <"$results/$1.txt" | awk -v s="$3" '{ print $1 / s }'; }

report() {
  echo "== $2 ($runs runs)"
  for c in "${columns[@]}"; do
    read -r key scale label <<<"$c"
    column "$1" "$key" "$scale" | summary "$label"
  done
}
report bar "pebblecal"
if [ -n "$compare" ]; then
  report other "$compare"
  echo "== ratio of the medians, pebblecal / $(basename "$compare")"
  for c in "${columns[@]}"; do
    read -r key scale label <<<"$c"
    a="$(column bar "$key" 1 | summary x | awk '{ print $3 }')"
    b="$(column other "$key" 1 | summary x | awk '{ print $3 }')"
    awk -v l="$label" -v a="$a" -v b="$b" 'BEGIN {
      if (a + 0 > 0 && b + 0 > 0) printf "%-10s %6.2f\n", l, a / b; else printf "%-10s n/a\n", l }'
  done
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$callgrind" = 1 ]; then
  instructions bar pebblecal
  [ -n "$compare" ] && instructions other "$(basename "$compare")"
fi
