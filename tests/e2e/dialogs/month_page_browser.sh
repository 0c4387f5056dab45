#!/usr/bin/env bash
# The month's page in a real browser (headless chromium): it renders with its
# Japanese text, and a memo holding markup shows as text; nothing runs.
# usage: month_page_browser.sh MONTH_PAGE_WRITER [SCREENSHOT]
set -uo pipefail
source "$(dirname "$0")/../../support/e2e_lib.sh"

command -v chromium >/dev/null || { echo "SKIP: no chromium"; exit 0; }
work="$(mktemp -d /tmp/pebble-page.XXXXXX)"
trap 'rm -rf "$work"' EXIT
"$1" >"$work/200503.html" || { echo "FAIL: no page"; exit 1; }
shot="${2:-$work/page.png}"
mkdir -p "$(dirname "$shot")"

browser() {
  chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$work/profile" "$@" 2>/dev/null
}
dom="$(browser --dump-dom "file://$work/200503.html")"
check "the page has its Japanese title" grep -q '<title>2005年3月の予定</title>' <<<"$dom"
check "the holiday's memo is there" grep -q '春分の日' <<<"$dom"
check "the memo's markup shows as text" grep -q '&lt;script&gt;document.title=' <<<"$dom"
check "no element came from the memo" bash -c '! grep -qE "<script|<img" <<<"$1"' _ "$dom"
check "no script ran" bash -c '! grep -q "RAN</title>" <<<"$1"' _ "$dom"

browser --window-size=800,1200 --screenshot="$shot" "file://$work/200503.html" >/dev/null
check "a screenshot was taken" test -s "$shot"
# More than a blank page: the rendered table holds many colours.
colours="$(identify -format '%k' "$shot" 2>/dev/null || echo 0)"
check "the screenshot shows the rendered month ($colours colours)" test "$colours" -gt 16

[ "$failures" -eq 0 ] && echo "PASS" || { echo "$failures failure(s)"; exit 1; }
