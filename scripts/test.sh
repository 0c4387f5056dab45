#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the full build (GCC)
# with unit, widget and end-to-end tests, clang-tidy over the whole tree,
# then the display-free layers once more, built with clang, under
# AddressSanitizer and UndefinedBehaviorSanitizer. Warnings and clang-tidy
# findings are errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/pebble-runtime.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"
jobs=$(nproc)

status=0
# The benchmarks are built and run once too, so that none rots.
scripts/build.sh -DPEBBLE_BENCH=ON
(cd build && ctest --output-on-failure -j"$jobs" --timeout 300) || status=1

scripts/tidy.sh build || status=1

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B build-asan -G Ninja -DPEBBLE_WERROR=ON -DPEBBLE_CORE_ONLY=ON -DPEBBLE_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" >/dev/null
cmake --build build-asan
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 300) || status=1

# About a minute of fuzzing over the four file readers, where clang is installed.
if command -v clang++ >/dev/null; then
  scripts/fuzz.sh 15 || status=1
fi

exit $status
