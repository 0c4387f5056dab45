#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the bar
# needs. Idempotent: only missing packages are fetched.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev libgl-dev libxml2-dev libxcb1-dev libsndfile1-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev
  clang libclang-rt-14-dev clang-format clang-tidy
  xvfb xauth openbox xdotool x11-utils x11-apps imagemagick faketime
  appstream desktop-file-utils dpkg-dev librsvg2-bin
  fonts-ipafont-gothic
  libical-dev python3-icalendar qt6-wayland qt6-translations-l10n mutter xwayland dbus
  x11-xserver-utils lintian chromium ccache strace
  libcurl4-openssl-dev libssl-dev radicale python3-caldav openssl vdirsyncer gnome-keyring
  at-spi2-core python3-pyatspi gir1.2-atspi-2.0 dbus-x11
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 mozc-server
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
