#!/usr/bin/env bash
# `cmake --install` into a temporary prefix: the programs, the desktop entry,
# the icons and the AppStream metainfo are in place and valid, and the
# installed bar runs on a real desktop (Xvfb + openbox) with its files in the
# XDG folders; the installed pebblecal-cli reads the same month files.
# usage: install_e2e.sh BUILD_DIR REPO_ROOT
set -uo pipefail
build="$1"
root="$2"
source "$root/scripts/xsession.sh"
source "$root/tests/e2e/install/installed_bar.sh"

work="$(mktemp -d /tmp/pebble-e2e-install.XXXXXX)"
prefix="$work/prefix"
cleanup() { xsession_stop; rm -rf "$work"; }
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >"$work/install.out" 2>&1 || { cat "$work/install.out"; exit 1; }
id=org.pebblecal.PebbleCAL
for f in bin/pebblecal bin/pebblecal-cli share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg share/icons/hicolor/48x48/apps/$id.png \
         share/icons/hicolor/256x256/apps/$id.png; do
  check "installed $f" test -f "$prefix/$f"
done
check "the desktop entry is valid" desktop-file-validate "$prefix/share/applications/$id.desktop"
check "the metainfo is valid" appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"

xsession_start >/dev/null || exit 1
check_installed_bar "$work" "$prefix/bin/pebblecal"
check "nothing is written beside the program" \
  test "$(ls "$prefix/bin")" = "$(printf 'pebblecal\npebblecal-cli')"

# A month file in the data folder is what the installed cli shows.
cli() { (cd / && HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$prefix/bin/pebblecal-cli" month 200503 "$@"); }
cp "$root/tests/fixtures/data/200503.xml" "$work/home/data/pebblecal/"
check "the installed cli reads the XDG data folder" \
  test "$(cli)" = "$(cli --dir "$root/tests/fixtures/data")" -a "$(cli)" != "$(cli --dir "$work")"

[ "$failures" -eq 0 ] || { echo "--- bar output"; cat "$work/bar.out"; }
exit $((failures > 0))
