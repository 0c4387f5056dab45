#!/usr/bin/env bash
# The sync page as a user fills it in: the bar (today 15 March 2005, its
# month file holding "room 3" on the 21st) on Xvfb with openbox, a private
# session bus with gnome-keyring and the accessibility bus, and a Radicale
# with a password where a phone has added a dentist on the 22nd. The probe
# types the address, user and password, fetches the calendars, presses
# "今すぐ同期" and reads the result, the strip, the server and the keyring;
# then it wipes the folder, syncs, and answers No to the question that stops it.
# usage: sync_page_e2e.sh PEBBLECAL PEBBLECAL_CLI REPO_ROOT
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../support/e2e_session.sh"
own_session_bus "$0" "$@"
e2e_session sync "$1" "$3"
cp "$2" "$work/pebblecal-cli"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TZ=Asia/Tokyo
# A login keyring, unlocked, as a desktop session has one.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$XDG_DATA_HOME"
printf 'login' | gnome-keyring-daemon --unlock --components=secrets >/dev/null

write_ini 1 0
cp "$3/tests/fixtures/data/200503.xml" .

# The probe (the system's Python, with the GObject bindings of AT-SPI)
# listens before the bar starts.
/usr/bin/python3 "$here/sync_page_probe.py" "$work" "$3" &
probe=$!
eventually -t 60 probe_listens "$work/probe.ready" "$probe"
start_bar '2005-03-15 09:00:00' || fail "no bar window"
echo "${bar_pid:-0}" >"$work/bar.pid"
wait "$probe"
[ $? -eq 0 ] || fail "the sync page as a user fills it in"
check "the bar still runs" kill -0 "$bar_pid"
stop_bar
e2e_finish
