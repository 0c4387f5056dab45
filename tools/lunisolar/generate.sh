#!/bin/sh
# Rewrites src/core/calendar/lunisolar_table.inc (a few minutes), then checks
# every event against a second ephemeris. Needs libnova-dev and python3-ephem.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c++ -O2 -std=c++20 "$root/tools/lunisolar/lunisolar_table_gen.cpp" -lnova -o "$work/gen"
"$work/gen" "$root/src/core/calendar/lunisolar_table.inc"
"$work/gen" --list > "$work/events.txt"
/usr/bin/python3 "$root/tools/lunisolar/crosscheck.py" "$work/events.txt"
