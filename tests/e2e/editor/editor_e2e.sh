#!/usr/bin/env bash
# The schedule editor on a real desktop (Xvfb 1024x768 + openbox), today
# being 15 March 2005: today's day opens it, a typed free memo and "OK"
# write the month file and the day's cell gets its memo mark; a schedule
# saved with "更新" and then cancelled still rings. Day and controls are found
# by their accessible names through AT-SPI (a private session bus starts the
# accessibility bus), keys are typed with xdotool.
# usage: editor_e2e.sh PEBBLECAL_BINARY REPO_ROOT
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../../support/e2e_session.sh"
own_session_bus "$0" "$@"
e2e_session editor "$1" "$2"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

editor_title='スケジュール設定'
in_editor() { atspi "$1" "$editor_title" "${@:2}"; }

# Today's day cell as the screen shows it ("x y w h" from its accessible item).
cell_pixels() { read -r x y w h <<<"$cell" && import -window root -crop "${w}x${h}+$x+$y" rgb:- 2>/dev/null | md5sum; }
# The cell is painted once it shows more than its background.
cell_painted() { read -r x y w h <<<"$cell" && [ "$(import -window root -crop "${w}x${h}+$x+$y" -format %k info:)" -gt 2 ]; }
cell_changed() { [ "$(cell_pixels)" != "$before" ]; }

# Today's cell as it is before the editor opens; then the editor, by today's
# item (its default action is a click).
open_today() {
  cell="$(atspi item '3月15日')" || return 1
  eventually cell_painted || return 1
  before="$(cell_pixels)"
  shot "$1-before"
  atspi press pebbleCAL '3月15日' || return 1
  editor="$(wait_window "^$editor_title\$")" || return 1
  xdotool windowactivate --sync "$editor" 2>/dev/null
}

write_ini 1 0 '[SOUND]' sound=0 fileName=

# --- a free memo with OK -----------------------------------------------------
start_bar '2005-03-15 12:00:00' || { fail "no bar window"; e2e_finish; }
if check "today's item opens the editor" open_today memo; then
  check "the free memo takes the text" in_editor text 'フリーメモ' 'e2e memo'
  in_editor press OK
  check "OK closes the editor" wait_gone "^$editor_title\$"
  check "the month file holds the memo" grep -q '<date value="15" weekPoint="02" [^>]*><Message>e2e memo</Message></date>' 200503.xml
  check "the day tells its memo" atspi description '3月15日' 'e2e memo'
  check "the day cell shows its mark" eventually -t 10 cell_changed
  shot memo-after
fi
stop_bar
rm -f 200503.xml

# --- "更新", then "キャンセル": the schedule still rings ------------------------
: >"$work/messages.log"
start_bar_on_clock '2005-03-15 12:41:00' || { fail "no bar window"; e2e_finish; }
if check "today's item opens the editor again" open_today schedule; then
  # By keyboard into each control the screen reader names, as a user would type.
  in_editor focus '開始 時' && typed 12
  in_editor focus '開始 分' && xdotool key ctrl+a && typed 43
  in_editor focus '終了 時' && typed 13
  in_editor focus '属性' && typed a
  in_editor focus 'メモ' && typed lunch
  in_editor press '指定時間に通知する'
  in_editor focus '分前に通知' && xdotool key ctrl+a && typed 1
  in_editor press 'リストに追加'
  shot schedule-listed
  in_editor press '更新'
  check "更新 wrote the schedule" eventually -t 10 grep -qs \
    '<timeSchedule start="12:43" end="13:00" attribute="a" timer="ON" before="1">lunch</timeSchedule>' 200503.xml
  in_editor press 'キャンセル'
  check "キャンセル closes the editor" wait_gone "^$editor_title\$"
  check "the cancelled editor's schedule marks the day" eventually -t 10 cell_changed
  shot schedule-after
  set_clock '2005-03-15 12:42:05'
  check "the saved schedule rings a minute before" eventually -t 40 logged 'lunch\[a\]まで，後1分です'
fi
stop_bar

e2e_finish
