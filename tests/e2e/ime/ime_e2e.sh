#!/usr/bin/env bash
# Typing through a real input method (fcitx5 with Mozc, on in every window
# from the start) on a real desktop (Xvfb 1024x768 + openbox), today being
# 15 March 2005: an hour picked by typing in the open list and minutes typed
# with the input method on arrive as digits; a memo converted by Mozc is
# saved and rings; a ♡ picked among Mozc's candidates is named before
# anything is kept; a word typed on a word-list page and not added is
# asked about when the sheet closes with OK.
# Mozc will not run as root: as root, the desktop, the input method and the
# bar run as nobody, from a copy of what they need and with a home of their own.
# usage: ime_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail

if [ -z "${PEBBLE_IME_SESSION:-}" ]; then
  for tool in fcitx5 dbus-run-session dbus-send /usr/lib/mozc/mozc_server; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh installs it)"; exit 1; }
  done
  stage="$(mktemp -d /tmp/pebble-ime-stage.XXXXXX)"
  trap 'rm -rf "$stage"' EXIT
  mkdir -p "$stage/scripts" "$stage/tests/support" "$stage/tests/e2e/ime" "$stage/home"
  cp "$2/scripts/xsession.sh" "$stage/scripts/"
  cp "$2"/tests/support/*.sh "$2"/tests/support/*.py "$stage/tests/support/"
  cp "$0" "$stage/tests/e2e/ime/"
  mkdir "$stage/bin" && cp "$1" "$stage/bin/pebblecal"
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown -R nobody:nogroup "$stage"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  chmod 755 "$stage"
  # A clean environment and a private session bus (which starts the
  # accessibility bus): the input method and its settings are this test's own.
  "${as_user[@]}" env -i PATH="$PATH" LANG=C.UTF-8 ${TZ:+TZ="$TZ"} HOME="$stage/home" PEBBLE_IME_SESSION=1 \
    dbus-run-session -- "$stage/tests/e2e/ime/ime_e2e.sh" "$stage/bin/pebblecal" "$stage"
  status=$?
  # The screenshots go where those of the other tests go.
  shots="$(cd "$(dirname "$1")/.." && pwd)/artefacts/e2e"
  { mkdir -p "$shots" && rm -rf "$shots/ime" && cp -r "$stage/artefacts/e2e/ime" "$shots/"; } 2>/dev/null
  exit "$status"
fi

here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../support/e2e_session.sh"
e2e_session ime "$1" "$2"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

editor_title='スケジュール設定'
in_editor() { atspi "$1" "$editor_title" "${@:2}"; }
holds_sjis() { grep -q -- "$(printf '%s' "$2" | iconv -f UTF-8 -t SHIFT_JIS)" "$1" 2>/dev/null; }
bar_windows() { xdotool search --onlyvisible --pid "$bar_pid" 2>/dev/null | wc -l; }
windows_are() { [ "$(bar_windows)" -eq "$1" ]; }

# Whether the field with the keyboard takes the input method, as fcitx5
# sees it: "off" when the bar has no focused input context, or Qt disabled
# the focused one (capability bit 40).
focused_ime() {
  local cap
  cap="$(dbus-send --session --print-reply --dest=org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo 2>/dev/null |
    sed -n 's/.*program:pebblecal .*cap:\([0-9a-f]*\) focus:1.*/\1/p' | head -1)"
  if [ -z "$cap" ] || (((16#$cap >> 40) & 1)); then echo off; else echo on; fi
}
ime_is() { [ "$(focused_ime)" = "$1" ]; }

# A message box of the bar, one of COUNT windows of it: waits for it and
# presses KEY in it.
box_key() {
  local box
  eventually windows_are "$1" || return 1
  box="$(xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null | grep -vx "$bar_win" | head -1)"
  [ -n "$box" ] && xdotool windowactivate --sync "$box" key "$2"
}

# Mozc in Hiragana, switched on in every input context from the start.
mkdir -p "$HOME/.config/fcitx5"
printf '[Groups/0]\nName=Default\nDefault Layout=us\nDefaultIM=mozc\n\n[Groups/0/Items/0]\nName=keyboard-us\nLayout=\n\n[Groups/0/Items/1]\nName=mozc\nLayout=\n\n[GroupOrder]\n0=Default\n' \
  >"$HOME/.config/fcitx5/profile"
printf '[Behavior]\nActiveByDefault=True\nShareInputState=No\nShowInputMethodInformation=False\n' >"$HOME/.config/fcitx5/config"
fcitx5 --disable=wayland,waylandim >"$work/fcitx5.out" 2>&1 &
ime_pid=$!
# Asked of the bus, not of fcitx5: a call to fcitx5 before it owns its name
# would have the bus start a second one.
ime_ready() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
    string:org.fcitx.Fcitx5 2>/dev/null | grep -q 'boolean true'
}
# mozc_server outlives fcitx5: the children of fcitx5 are ended first.
stop_ime() {
  local stat pid ppid
  for stat in /proc/[0-9]*/stat; do
    { read -r pid _ _ ppid _ <"$stat"; } 2>/dev/null || continue
    [ "$ppid" = "$ime_pid" ] && kill "$pid" 2>/dev/null
  done
  kill "$ime_pid" 2>/dev/null
  wait "$ime_pid" 2>/dev/null
}
trap 'stop_ime; e2e_cleanup' EXIT
eventually -t 60 ime_ready || { fail "fcitx5 did not start"; cat "$work/fcitx5.out"; e2e_finish; }

write_ini 1 0 '[SOUND]' sound=0 fileName=
export QT_IM_MODULE=fcitx
start_bar_on_clock '2005-03-15 12:00:00' || { fail "no bar window"; e2e_finish; }

# --- the schedule editor ------------------------------------------------------
atspi press pebbleCAL '3月15日'
editor="$(wait_window "^$editor_title\$")" || { fail "no schedule editor"; e2e_finish; }
xdotool windowactivate --sync "$editor"
eventually windows_are 2

in_editor focus '開始 時' && xdotool key alt+Down
check "the start hour's list opens" eventually windows_are 3
check "the input method is off in the open list" eventually ime_is off
typed 12
xdotool key Return
check "Return closes the list" eventually windows_are 2
in_editor focus '開始 分'
check "the input method is off in the minute field" eventually ime_is off
xdotool key ctrl+a && typed 43
in_editor press '指定時間に通知する'
in_editor focus '分前に通知' && xdotool key ctrl+a && typed 15

# From here every key goes through Mozc, which hands them on in order: no
# other way in until a file shows that the last key arrived.
in_editor focus 'メモ'
check "the input method is on in the memo" eventually ime_is on
typed tanjoubi
xdotool key --delay 40 space # 誕生日
typed ha-to
xdotool key --delay 40 space space 4 Return # the 4th candidate, ♡
xdotool key Return                          # "リストに追加"
check "a ♡ is named before the schedule is kept" eventually logged '保存できない文字があります：♡'
shot heart-named
check "the user goes back to the memo" box_key 3 Escape
eventually windows_are 2
xdotool key BackSpace Return
check "the converted memo is added (its word list holds it)" eventually holds_sjis scheduleListMemo.txt '誕生日'
in_editor press '更新'
check "更新 saves the typed times in ASCII digits" eventually holds_sjis 200503.xml \
  '<timeSchedule start="12:43" end="00:00" attribute="" timer="ON" before="15">誕生日</timeSchedule>'
in_editor press 'キャンセル'
check "the editor closes" wait_gone "^$editor_title\$"
set_clock '2005-03-15 12:28:05'
check "the schedule rings 15 minutes before" eventually logged '誕生日まで，後15分です'
check "the alarm box closes" box_key 2 Return
eventually windows_are 1

# --- a word typed on a word-list page and not added ---------------------------
xdotool mousemove 940 21 click 1 # "設定" at the top bar's right end
sheet="$(wait_window '^アプリケーション設定$')" || { fail "no settings sheet"; e2e_finish; }
xdotool windowactivate --sync "$sheet" key ctrl+Tab ctrl+Tab Tab # the page 属性, its word field
check "the input method is on in the word field" eventually ime_is on
typed shucchou
xdotool key --delay 40 space Return Return # 出張, then OK
check "OK asks about the word not added" eventually logged '入力した語はリストに追加されていません'
check "yes adds it" box_key 3 Return
check "the sheet closes" wait_gone '^アプリケーション設定$'
check "the word list holds the converted word" eventually holds_sjis scheduleAttributes.txt '出張'

stop_bar
e2e_finish
