#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin). Extra arguments go
# to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DPEBBLE_WERROR=ON "$@" >/dev/null
cmake --build build
