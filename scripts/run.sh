#!/usr/bin/env bash
# Installs what is missing, builds, and starts the bar. Without a usable
# $DISPLAY it starts the bar on a private Xvfb with openbox, saves a
# screenshot to build/pebblecal-screenshot.png and stops.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec build/bin/pebblecal
fi

source scripts/xsession.sh
xsession_start >/dev/null
trap xsession_stop EXIT
build/bin/pebblecal &
bar=$!
for _ in $(seq 100); do
  xdotool search --onlyvisible --name '^pebbleCAL$' >/dev/null 2>&1 && break
  sleep 0.1
done
sleep 1  # let the strip paint
shot="$PWD/build/pebblecal-screenshot.png"
import -window root "$shot"
kill -TERM "$bar"
wait "$bar" || true
echo "no display: the bar ran on a private X display; screenshot: $shot"
