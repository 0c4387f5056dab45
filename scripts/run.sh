#!/usr/bin/env bash
# Installs what is missing, builds, and shows the current month.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
exec build/bin/pebblecal-cli month
