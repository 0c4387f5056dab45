#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy; every finding is an error) over the sources
# of src/ that changed since BASE, with the compile commands of BUILD_DIR.
#
#   scripts/tidy.sh [BUILD_DIR [BASE]]     (defaults: build, HEAD's first parent)
#
# The first parent is the commit before the one landed last, so on main this
# is what the last merge changed. A changed header brings its .cpp. Without
# that history (a clone of depth 1) the display-free layers (core, cli) are
# checked whole; `cmake --build BUILD_DIR --target tidy` checks everything.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
base="${2:-HEAD^1}"

if git rev-parse --quiet --verify "$base^{commit}" >/dev/null; then
  mapfile -t changed < <(git diff --name-only --diff-filter=d "$(git merge-base "$base" HEAD)" -- 'src/*.cpp' 'src/*.hpp')
  what="changed since $(git rev-parse --short "$base")"
else
  mapfile -t changed < <(git ls-files 'src/core/*.cpp' 'src/cli/*.cpp')
  what="core and cli (no history to compare with)"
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
