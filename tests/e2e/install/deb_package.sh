#!/usr/bin/env bash
# The Debian package as a distribution checks it: built with CPack, it passes
# lintian without an error or a warning, its desktop entry and metainfo
# validate, and it installs into an empty root with dpkg --root. The bar run
# from that root docks in a private desktop (Xvfb + openbox), and every file
# under the root it looks for is there, so the package holds what the program
# opens at run time. The terminal commands answer there without a display.
# usage: deb_package.sh BUILD_DIR REPO_ROOT
set -uo pipefail
build="$1"
root="$2"
source "$root/scripts/xsession.sh"
source "$root/tests/e2e/install/installed_bar.sh"

work="$(mktemp -d /tmp/pebble-e2e-package.XXXXXX)"
cleanup() { xsession_stop; rm -rf "$work"; }
trap cleanup EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.out" 2>&1 ||
  { cat "$work/cpack.out"; exit 1; }
deb="$(ls "$work"/pkg/pebblecal_*.deb)"

lintian --fail-on error,warning --display-info --allow-root "$deb" >"$work/lintian.out" 2>&1
check "lintian finds no error and no warning" test $? -eq 0
cat "$work/lintian.out"

id=org.pebblecal.PebbleCAL
dpkg-deb -x "$deb" "$work/x"
check "the desktop entry is valid" desktop-file-validate "$work/x/usr/share/applications/$id.desktop"
check "the metainfo is valid" appstreamcli validate --no-net "$work/x/usr/share/metainfo/$id.metainfo.xml"
check "the metainfo names the licence" grep -q '<project_license>MIT</project_license>' \
  "$work/x/usr/share/metainfo/$id.metainfo.xml"

# An empty root: a dpkg database and nothing else.
sysroot="$work/root"
mkdir -p "$sysroot/var/lib/dpkg/info" "$sysroot/var/lib/dpkg/updates"
touch "$sysroot/var/lib/dpkg/status"
dpkg --root="$sysroot" --force-depends --force-not-root -i "$deb" >"$work/dpkg.out" 2>&1 ||
  { cat "$work/dpkg.out"; exit 1; }
check "dpkg knows the package in the root" \
  sh -c "dpkg --root='$sysroot' -s pebblecal | grep -q '^Status: install ok installed'"
for f in usr/bin/pebblecal usr/bin/pebblecal-cli usr/share/man/man1/pebblecal.1.gz \
         usr/share/man/man1/pebblecal-cli.1.gz usr/share/doc/pebblecal/copyright usr/share/doc/pebblecal/changelog.gz; do
  check "installed /$f" test -f "$sysroot/$f"
done

# The terminal commands of the installed programs, without any display.
version="$(dpkg-deb -f "$deb" Version)"
nodisplay() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
check "pebblecal --version" test "$(nodisplay "$sysroot/usr/bin/pebblecal" --version)" = "pebblecal $version"
check "pebblecal-cli --version" test "$(nodisplay "$sysroot/usr/bin/pebblecal-cli" --version)" = "pebblecal-cli $version"

# The bar from the root, traced. It keeps its files in the XDG folders only
# when it finds its desktop entry beside it; a file under the root that it
# looks for and does not find is one the package lacks. A session bus of its
# own: without one the bar's first D-Bus call would autolaunch a daemon that
# outlives it, and the tracer would wait for that too.
xsession_start >/dev/null || exit 1
home="$work/home"
mkdir -p "$home"
(cd / && exec env HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/conf" \
  XDG_DATA_DIRS="$sysroot/usr/share:/usr/share" \
  dbus-run-session -- strace -f -qq -e trace=%file -e status=failed -o "$work/trace" "$sysroot/usr/bin/pebblecal") >"$work/bar.out" 2>&1 &
tracer=$!
check "the bar from the root shows its window" eventually has_bar_window
check "it knows it is installed: its data folder is made" eventually test -d "$home/data/pebblecal"
bar="$(xdotool getwindowpid "$(visible_window '^pebbleCAL$')" 2>/dev/null)"
# Without the window's pid, end it by its path, so the tracer is never waited on forever.
if [ -n "$bar" ]; then kill -TERM "$bar"; else pkill -TERM -f "^$sysroot/usr/bin/pebblecal\$"; fi
wait "$tracer"
xsession_stop
# The toolkit's own probes are left out: the icon theme tries every size and
# format, plugins and qt.conf beside the program, fonts in every data folder.
missing="$(grep ENOENT "$work/trace" | grep -o "\"$sysroot/[^\"]*\"" | tr -d '"' | sort -u |
  grep -v -E "^$sysroot/usr/(share/icons/|share/fonts|bin/([a-z]+|qt6?\.conf)$)")"
check "every file the bar looks for in the root is there${missing:+: }$missing" test -z "$missing"

[ "$failures" -eq 0 ] || { echo "--- bar output"; cat "$work/bar.out"; }
exit $((failures > 0))
