#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for a bounded time.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
#
# Targets: month_file color_file word_list profile (default: all), 15 s each
# by default. Each starts from its kept corpus in $BUILD/corpus/TARGET and the
# fixtures in tests/fixtures/fuzz/TARGET plus, for the XML readers, the data
# fixtures. A finding is written to $BUILD/artifacts/ and fails the run; keep
# it in tests/fixtures/fuzz/TARGET once fixed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-15}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(month_file color_file word_list profile)
build="${PEBBLE_FUZZ_BUILD:-build-fuzz}"

sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DPEBBLE_WERROR=ON -DPEBBLE_CORE_ONLY=ON -DPEBBLE_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS=$sanitize" "-DCMAKE_CXX_FLAGS=$sanitize" >/dev/null
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

mkdir -p "$build/artifacts"
status=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds=("tests/fixtures/fuzz/$t")
  case "$t" in month_file | color_file) seeds+=(tests/fixtures/data) ;; esac
  echo "== fuzz_$t for ${seconds}s"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$t-" "$corpus" "${seeds[@]}" \
    >"$build/fuzz_$t.log" 2>&1 || { status=1; tail -n 40 "$build/fuzz_$t.log"; }
  grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|Done [0-9]+ runs)' "$build/fuzz_$t.log" || true
done
exit $status
