#!/usr/bin/env bash
# The Debian package as a user meets it: built with CPack, installed with
# apt-get, the bar started from its desktop entry on a real desktop (Xvfb +
# openbox), then removed without leaving a file behind. Needs root; exits 77
# (skipped) without it, or when pebblecal is already installed on this
# machine, which the test leaves alone.
# usage: deb_e2e.sh BUILD_DIR REPO_ROOT
set -uo pipefail
build="$1"
root="$2"
source "$root/scripts/xsession.sh"
source "$root/tests/e2e/install/installed_bar.sh"

[ "$(id -u)" -eq 0 ] || { echo "skipped: installing a package needs root"; exit 77; }
if dpkg-query -W -f='${Status}' pebblecal 2>/dev/null | grep -q 'ok installed'; then
  echo "skipped: pebblecal is already installed here; the test does not touch it"
  exit 77
fi

work="$(mktemp -d /tmp/pebble-e2e-deb.XXXXXX)"
installed=0
apt() { DEBIAN_FRONTEND=noninteractive apt-get "$@" >>"$work/apt.out" 2>&1; }
cleanup() {
  xsession_stop
  [ "$installed" -eq 1 ] && apt purge -y pebblecal
  rm -rf "$work"
}
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out"; exit 1; }
deb="$(ls "$work"/pkg/pebblecal_*.deb)"
check "the package holds the bar" sh -c "dpkg-deb -c '$deb' | grep ' ./usr/bin/pebblecal$' >/dev/null"

installed=1
apt install -y --no-install-recommends "$deb" || { cat "$work/apt.out"; exit 1; }
check "dpkg knows the package" sh -c "dpkg-query -W -f='\${Status}' pebblecal | grep -q 'ok installed'"
dpkg -L pebblecal >"$work/files"
id=org.pebblecal.PebbleCAL
check "the desktop entry is in the menu" test -f "/usr/share/applications/$id.desktop"
check "the icon is in the hicolor theme" test -f "/usr/share/icons/hicolor/scalable/apps/$id.svg"

# Started as the menu starts it: the entry's Exec line.
read -r -a exec_line <<<"$(sed -n 's/^Exec=//p' "/usr/share/applications/$id.desktop")"
xsession_start >/dev/null || exit 1
check_installed_bar "$work" "${exec_line[@]}"
xsession_stop

apt purge -y pebblecal || { cat "$work/apt.out"; fail "apt-get purge"; }
installed=0
check "the package is gone" sh -c "! dpkg-query -W -f='\${Status}' pebblecal 2>/dev/null | grep -q 'ok installed'"
left=""
while read -r f; do [ -f "$f" ] && left="$left $f"; done <"$work/files"
check "no installed file is left:$left" test -z "$left"

[ "$failures" -eq 0 ] || { echo "--- bar output"; cat "$work/bar.out"; }
exit $((failures > 0))
