#!/usr/bin/env bash
# Renders the PNG sizes of the hicolor icon from its SVG; run after editing
# the SVG and commit the PNGs (the build does not need an SVG renderer).
set -euo pipefail
cd "$(dirname "$0")/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" org.pebblecal.PebbleCAL.svg -o "org.pebblecal.PebbleCAL-$size.png"
done
