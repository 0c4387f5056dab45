"""The running bar through AT-SPI, as a screen reader sees it, driven by keys
sent with xdotool as a keyboard-only user presses them.

usage: atspi_probe.py BAR_PID_FILE MESSAGE_LOG READY_FILE
The probe listens for name changes first and then creates READY_FILE: the
bar, started after that, learns of the listener when its bridge starts (one
registered later was sometimes never sent an event). BAR_PID_FILE then names
the bar's process.
Prints "ok: ..." or "FAIL: ..." per check; the exit status counts failures.
Every step waits for what it needs (up to a minute on a loaded machine).
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import atspi_bar  # noqa: E402
from atspi_bar import Atspi, active, children, descendants, item_named, items, wait_for, window, windows  # noqa: E402

BAR_PID_FILE, MESSAGE_LOG, READY_FILE = sys.argv[1:4]

failures = 0
name_changes = []  # objects whose name-changed event came


def check(what, ok):
    global failures
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if not ok:
        failures += 1
    return ok


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "50", *names], check=False)


def question_active():
    return any(active(w) and not descendants(w, Atspi.Role.TOOL_BAR) for w in windows("pebbleCAL"))


def names():
    return [i.get_name() for i in items() if i is not None]


def focused():
    """The name of the strip's item that has the keyboard, if one has."""
    for item in items():
        if item is not None and item.get_state_set().contains(Atspi.StateType.FOCUSED):
            return item.get_name()
    return None


def focus_is(prefix):
    return wait_for(lambda: (focused() or "").startswith(prefix))


def on_name_change(event):
    # The object only: its cached name may still be the old one here.
    if event.source is not None:
        name_changes.append(event.source)


def announced(prefix):
    """A name-changed event came from an object now named `prefix`..."""
    for source in name_changes:
        source.clear_cache()
        if source.get_name().startswith(prefix):
            return True
    return False


def editor_weekday():
    """The weekday the open editor shows, from its field named "曜日"."""
    editor = window("スケジュール設定")
    if editor is None:
        return None
    for field in descendants(editor, Atspi.Role.TEXT):
        if field.get_name() == "曜日":
            return Atspi.Text.get_text(field, 0, -1)
    return None


def editor_names():
    """The names of the open editor's combo boxes, in tree order."""
    editor = window("スケジュール設定")
    return [c.get_name() for c in descendants(editor, Atspi.Role.COMBO_BOX)] if editor is not None else []


def all_names(acc):
    out = []
    for child in children(acc):
        if child is not None:
            out.append(child.get_name())
            out.extend(all_names(child))
    return out


def open_editor_on(day, weekday):
    """Return opens the editor for the focused day; Escape closes it and the
    keyboard is back on that day."""
    key("Return")
    editor = wait_for(lambda: active(window("スケジュール設定")))
    check(f"Return opens the editor ({day}) with the keyboard", editor is not None)
    if editor is None:
        return
    check(f"the editor shows the {day} ({weekday})", wait_for(lambda: editor_weekday() == weekday) is not None)
    names = editor_names()
    check("its lists are named by their captions: " + " ".join(names),
          all(n in names for n in ("年", "月", "日", "背景色", "文字色", "開始 時", "開始 分", "終了 時", "終了 分")))
    key("Escape")
    check("Escape closes the editor", wait_for(lambda: window("スケジュール設定") is None) is not None)
    check(f"the keyboard is back on the {day}", focus_is(f"1月{day}日 ") is not None)


def read_pid():
    try:
        with open(BAR_PID_FILE, encoding="ascii") as f:
            return int(f.read().strip() or 0)
    except (OSError, ValueError):
        return 0


def main():
    listener = Atspi.EventListener.new(on_name_change)
    listener.register("object:property-change:accessible-name")
    with open(READY_FILE, "w", encoding="ascii"):
        pass
    atspi_bar.bar_pid = wait_for(read_pid, 120) or 0
    if not check("the bar started", atspi_bar.bar_pid != 0):
        return failures

    check("the strip is in the tree", wait_for(lambda: len(names()) > 30) is not None)
    got = names()
    days = [f"1月{d}日 " for d in range(1, 32)]
    check("the month label comes first: " + (got[0] if got else ""), got[:1] == ["2027年1月"])
    check("then the 31 days in date order", [n[: len(p)] for n, p in zip(got[1:32], days)] == days)
    check("then the buttons by what they do: " + " ".join(got[32:]),
          got[32:] == ["前の月", "今月", "次の月", "設定", "常に隠す", "終了"])

    holiday = item_named("1月11日 ")
    check("the 11th says its weekday and holiday: " + holiday.get_name(),
          holiday.get_name() == "1月11日 月曜日 成人の日")
    description = holiday.get_description()
    check("its description gives the schedule and the memo's first line: " + description.replace("\n", " / "),
          "10:00 定例会議" in description and "資料を印刷" in description and "二行目" not in description)
    check("today is marked: " + item_named("1月8日 ").get_name(), item_named("1月8日 ").get_name().endswith("今日"))
    check("a plain day: " + item_named("1月12日 ").get_name(), item_named("1月12日 ").get_name() == "1月12日 火曜日")

    check("the keyboard starts on today", focus_is("1月8日 ") is not None)
    key("Right")
    check("Right moves to the 9th", focus_is("1月9日 ") is not None)
    open_editor_on(9, "土")
    key("Right")
    check("Right again moves to the 10th", focus_is("1月10日 ") is not None)
    open_editor_on(10, "日")

    name_changes.clear()
    key("Next")
    check("Page Down shows February on the same day", focus_is("2月10日 ") is not None)
    check("the month label follows", wait_for(lambda: "2027年2月" in names()) is not None)
    check("the new name is announced",
          wait_for(lambda: announced("2月10日 ")) is not None)
    key("End")
    check("End goes to the last day", focus_is("2月28日 ") is not None)
    key("Right")
    check("Right past the end goes to the next month", focus_is("3月1日 ") is not None)
    key("Home", "Left")
    check("Left before the first goes to the month before", focus_is("2月28日 ") is not None)

    order = []
    for _ in range(7):
        key("Tab")
        before = order[-1] if order else "2月28日"
        order.append(wait_for(lambda: focused() if focused() != before else None, 20) or "?")
    check("Tab goes round the buttons and back to the day: " + " ".join(order),
          order[:6] == ["前の月", "今月", "次の月", "設定", "常に隠す", "終了"] and order[6].startswith("2月28日 "))
    key("shift+Tab")
    check("Shift+Tab goes back", focus_is("終了") is not None)
    key("shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab")
    check("on 今月", focus_is("今月") is not None)
    key("Return")
    check("Return presses 今月", wait_for(lambda: "2027年1月" in names()) is not None)
    key("shift+Tab", "shift+Tab")
    check("back on today's day", focus_is("1月8日 ") is not None)

    key("shift+F10")
    check("Shift+F10 asks what the right click asks",
          wait_for(lambda: "終了しますか" in open(MESSAGE_LOG, encoding="utf-8", errors="replace").read()) is not None)
    check("the question has the keyboard", wait_for(question_active) is not None)
    key("Escape")
    check("after No the keyboard is back on the bar", focus_is("1月8日 ") is not None)

    key("Tab", "Tab", "Tab", "Tab")
    check("Tab reaches 設定", focus_is("設定") is not None)
    key("Return")
    sheet = wait_for(lambda: active(window("アプリケーション設定")))
    check("Return opens the settings with the keyboard", sheet is not None)
    if sheet is not None:
        shown = wait_for(lambda: all_names(window("アプリケーション設定")))
        check("the edge buttons are named for their edges",
              shown is not None and all(n in shown for n in ("上", "左", "右", "下")))
    key("Escape")
    check("Escape closes the settings", wait_for(lambda: window("アプリケーション設定") is None) is not None)
    check("the keyboard is back on 設定", focus_is("設定") is not None)
    return failures


if __name__ == "__main__":
    sys.exit(main())
