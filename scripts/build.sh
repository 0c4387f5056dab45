#!/usr/bin/env bash
# Configures and builds into build/ (binaries in build/bin). Extra arguments go
# to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DPEBBLE_WERROR=ON "${launcher[@]}" "$@" >/dev/null
cmake --build build
