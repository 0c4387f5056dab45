#!/usr/bin/env bash
# Start-up harness: runs the bar N times under Xvfb + openbox and reports the
# median time from exec to its window mapped and painted, and its peak RSS.
#
#   scripts/startup-bench.sh [--runs N] [--build DIR] [--compare PROGRAM] [--compare-gsimplecal]
#
# Every run starts from a fresh work folder holding a private copy of the
# program (so its INI and month files stay there) on one shared display.
# --compare runs a second program the same way, interleaved run by run so
# that both see the same machine load; --compare-gsimplecal installs
# Debian's gsimplecal when missing and compares with it.
# Needs the startup_watch tool: configure with -DPEBBLE_BENCH=ON and build
# the target startup_watch (scripts/build.sh does not).
set -uo pipefail

repo="$(cd "$(dirname "$0")/.." && pwd)"
runs=15
build="$repo/build"
compare=""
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
    *) echo "usage: $0 [--runs N] [--build DIR] [--compare PROGRAM] [--compare-gsimplecal]" >&2; exit 2 ;;
  esac
done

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

# One run: prints "map_ms=... paint_ms=... hwm_kb=..." or nothing on failure.
run_once() {
  local work
  work="$(mktemp -d "$results/run.XXXXXX")"
  if [ "$1" = bar ]; then
    cp "$bar" "$work/pebblecal"
    (cd "$work" && "$watch" -- ./pebblecal)
  else
    (cd "$work" && HOME="$work" "$watch" -- "$compare")
  fi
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

report() {
  echo "== $2 ($runs runs)"
  field map_ms <"$results/$1.txt" | summary "map ms"
  field paint_ms <"$results/$1.txt" | summary "paint ms"
  field hwm_kb <"$results/$1.txt" | awk '{ print $1 / 1024 }' | summary "peak MB"
}
report bar "pebblecal"
[ -n "$compare" ] && report other "$compare"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
