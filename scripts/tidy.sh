#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy; every finding is an error) with the compile
# commands of BUILD_DIR over every source of src/, or, given BASE, over the
# sources that changed since BASE (the quick check while working).
#
#   scripts/tidy.sh [BUILD_DIR [BASE]]     (default: build, the whole tree)
#
# CI checks the whole tree: a landing of many commits at once would otherwise
# be judged by its last commit only. A changed header brings its .cpp.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
base="${2:-}"

if [ -n "$base" ]; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" -- 'src/*.cpp' 'src/*.hpp')
  what="changed since $(git rev-parse --short "$base")"
else
  mapfile -t changed < <(git ls-files 'src/*.cpp')
  what="the whole tree"
fi

# The .cpp files among them and beside their headers, if the build compiles them.
files=()
for f in "${changed[@]}"; do
  cpp="${f%.*}.cpp"
  [ -f "$cpp" ] && grep -q "\"file\": \"$PWD/$cpp\"" "$build/compile_commands.json" && files+=("$PWD/$cpp")
done
mapfile -t files < <(printf '%s\n' "${files[@]}" | sort -u | sed '/^$/d')
echo "tidy: ${#files[@]} files, $what"
[ ${#files[@]} -eq 0 ] && exit 0

# The compile commands carry GCC-only warning flags clang does not know.
run-clang-tidy -clang-tidy-binary "$(command -v clang-tidy)" -p "$build" -quiet \
  -extra-arg=-Wno-unknown-warning-option "${files[@]}"
