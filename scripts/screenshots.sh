#!/usr/bin/env bash
# Screenshots of the bar on every edge, of the schedule editor and of the
# sound file chooser, on private X displays of several sizes at
# QT_SCALE_FACTOR 1 and 2, for a person to look at:
# build/screenshots/WIDTHxHEIGHT-sSCALE-{eEDGE,editor,sound-file}.png.
# usage: scripts/screenshots.sh [WIDTHxHEIGHT ...]   (default 1280x800 2560x1600)
set -uo pipefail
cd "$(dirname "$0")/.."
bar="$PWD/build/bin/pebblecal"
out="$PWD/build/screenshots"
mkdir -p "$out"
source scripts/xsession.sh

shoot_screen() {
  local size="$1" scale edge work pid win
  XSESSION_SCREEN="${size}x24" xsession_start >/dev/null || return 1
  for scale in 1 2; do
    for edge in 0 1 2 3; do
      work="$(mktemp -d /tmp/pebble-shots.XXXXXX)"
      cp "$bar" "$work/pebblecal"
      mkdir "$work/サウンド" && : >"$work/アラーム.wav"  # something for the file chooser to show
      printf '[WINDOW]\r\nposition=%s\r\nhide=0\r\n[SOUND]\r\nsound=1\r\n' "$edge" >"$work/pebblecal.ini"
      (cd "$work" && QT_SCALE_FACTOR="$scale" exec ./pebblecal) >/dev/null 2>&1 &
      pid=$!
      win=""
      for _ in $(seq 300); do
        win="$(xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null | head -1)"
        [ -n "$win" ] && break
        sleep 0.1
      done
      sleep 1.5
      import -window root "$out/$size-s$scale-e$edge.png"
      if [ "$edge" = 1 ]; then
        # The editor, from the day cell below today's (yellow) weekday cell.
        local h x
        h="$(xwininfo -id "$win" | awk '/Height:/{print $NF}')"
        import -window root "$out/row.png"
        x="$(convert "$out/row.png" -crop "${size%x*}x1+0+$((h / 4))" txt:- 2>/dev/null | awk -F'[,:]' '/#FFFF99/ {print $1; exit}')"
        if [ -n "$x" ]; then
          xdotool mousemove $((x + 3)) $((h * 3 / 4)) click 1
          for _ in $(seq 100); do xdotool search --onlyvisible --name '^スケジュール設定$' >/dev/null 2>&1 && break; sleep 0.1; done
          sleep 1.5
          import -window root "$out/$size-s$scale-editor.png"
          # The sound file chooser, by keyboard: the editor closed, four Tabs
          # from the day reach "設定"; the sheet's tab bar goes to "アラーム",
          # whose third stop is "参照" (the sound is on in the INI).
          xdotool key Escape
          for _ in $(seq 50); do xdotool search --onlyvisible --name '^スケジュール設定$' >/dev/null 2>&1 || break; sleep 0.1; done
          xdotool key --delay 150 Tab Tab Tab Tab space
          for _ in $(seq 100); do xdotool search --onlyvisible --name '^アプリケーション設定$' >/dev/null 2>&1 && break; sleep 0.1; done
          sleep 0.5
          xdotool key --delay 150 Right Tab Tab Tab space
          sleep 2
          import -window root "$out/$size-s$scale-sound-file.png"
        fi
      fi
      kill -TERM "$pid" 2>/dev/null
      wait "$pid" 2>/dev/null
      rm -rf "$work"
    done
  done
  xsession_stop
}

for size in "${@:-1280x800 2560x1600}"; do
  for s in $size; do shoot_screen "$s"; done
done
echo "screenshots: $out"
