#!/usr/bin/env bash
# Soak test: the bar docked on a private Xvfb + openbox display for 30
# minutes of faked time (libfaketime, 10x), from 23:45 on the last day of a
# month, with an alarm every minute and the month changing at midnight. Every
# alarm box is answered. Memory (VmRSS) and open file descriptors of the bar
# are sampled each faked minute; the run fails when either keeps growing.
#
#   scripts/soak.sh [PEBBLECAL_BINARY] [FAKED_MINUTES]
#
# Not part of CI: it takes about FAKED_MINUTES/10 real minutes.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/bin/pebblecal}"
minutes="${2:-30}"
speed=10
source "$root/scripts/xsession.sh"

work="$(mktemp -d /tmp/pebble-soak.XXXXXX)"
cp "$binary" "$work/pebblecal"
cd "$work" || exit 1
bar_pid=""
cleanup() {
  [ -n "$bar_pid" ] && kill "$bar_pid" 2>/dev/null
  xsession_stop
  rm -rf "$work"
}
trap cleanup EXIT

# One timed schedule per minute of the day of `date`, from hh:mm on.
month_file() {  # key days day hour minute count
  local key="$1" days="$2" day="$3" h="$4" m="$5" n="$6" i
  {
    printf '<?xml version="1.0" encoding="Shift_JIS"?>\r\n<root yyyymm="%s" days="%s">' "$key" "$days"
    printf '<date value="%02d" weekPoint="00" buttonName="normal" fontName="normal">' "$day"
    for i in $(seq 0 $((n - 1))); do
      local t=$((h * 60 + m + i))
      printf '<timeSchedule start="%02d:%02d" end="23:59" attribute="soak" timer="ON" before="0">minute %d</timeSchedule>' \
        $((t / 60)) $((t % 60)) "$i"
    done
    printf '<Message>soak</Message></date></root>\r\n'
  } >"$key.xml"
}
# 23:46 to 23:59, then from midnight up to a minute before the end.
april=$((minutes - 16 > 0 ? minutes - 16 : 1))
expected=$((14 + april))
month_file 200503 31 31 23 46 14
month_file 200504 30 1 0 0 "$april"
printf '[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n' >pebblecal.ini

xsession_start >/dev/null || exit 1
# Monotonic time is faked too, so the bar's 15-second tick runs at the same
# speed as the faked clock.
# Real file times (NO_FAKE_STAT) keep fontconfig from rewriting the system font cache.
PEBBLE_MESSAGE_LOG="$work/messages.log" NO_FAKE_STAT=1 FAKETIME="@2005-03-31 23:45:00 x$speed" \
  LD_PRELOAD="$(dpkg -L libfaketime | grep -m1 'libfaketimeMT.so')" ./pebblecal >bar.out 2>&1 &
bar_pid=$!

bar_win=""
for i in $(seq 100); do
  bar_win="$(xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null | head -1)"
  [ -n "$bar_win" ] && break
  sleep 0.1
done
[ -n "$bar_win" ] || { echo "soak: no bar window"; exit 1; }

sample() { echo "$(awk '/VmRSS/{print $2}' /proc/"$bar_pid"/status) $(ls /proc/"$bar_pid"/fd | wc -l)"; }
# Answers every alarm box (any window of ours but the bar).
answer_boxes() {
  local w
  for w in $(xdotool search --onlyvisible --name '^pebbleCAL$' 2>/dev/null); do
    [ "$w" = "$bar_win" ] && continue
    xdotool windowactivate --sync "$w" key Return 2>/dev/null
  done
}

echo "minute rss_kib fds alarms"
real_per_minute=$(awk "BEGIN{print 60/$speed}")
samples=()
for minute in $(seq 0 "$minutes"); do
  kill -0 "$bar_pid" 2>/dev/null || { echo "soak: the bar died"; exit 1; }
  answer_boxes
  s="$(sample)"
  samples+=("$s")
  echo "$minute $s $(grep -c '【アラーム通知】' messages.log 2>/dev/null || echo 0)"
  sleep "$real_per_minute"
done
answer_boxes
alarms="$(grep -c '【アラーム通知】' messages.log 2>/dev/null || echo 0)"

# Growth after the warm-up (the first five minutes): RSS may wobble, but the
# last third must not sit above the middle third by more than 1 MiB, and the
# descriptors must come back to where they were.
read -r rss5 fd5 <<<"${samples[5]}"
read -r rss_end fd_end <<<"${samples[-1]}"
mid=$(printf '%s\n' "${samples[@]:5:$(((minutes - 5) / 2))}" | awk '{if($1>m)m=$1}END{print m}')
late=$(printf '%s\n' "${samples[@]:$((5 + (minutes - 5) / 2))}" | awk '{if($1>m)m=$1}END{print m}')
echo "alarms shown: $alarms of $expected; rss after warm-up ${rss5} KiB, at the end ${rss_end} KiB (max middle ${mid}, max late ${late}); fds ${fd5} -> ${fd_end}"
status=0
[ "$((late - mid))" -le 1024 ] || { echo "soak: memory keeps growing"; status=1; }
[ "$fd_end" -le "$fd5" ] || { echo "soak: descriptors keep growing"; status=1; }
if [ "$alarms" -ne "$expected" ]; then
  echo "soak: $expected alarms due; shown for: $(grep -o '[0-9]*時[0-9]*分開始' messages.log | tr '\n' ' ')"
  status=1
fi
exit $status
