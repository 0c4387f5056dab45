"""The sync page of the running bar, filled in through AT-SPI as a user
would, against a Radicale this probe starts (see sync_page_e2e.sh); then
the folder wiped, and the question that stops the sync answered No.

usage: sync_page_probe.py WORK_FOLDER REPO_ROOT
Creates WORK/probe.ready once it listens; the bar's pid then comes in
WORK/bar.pid. Prints "ok: ..." or "FAIL: ..." per check; the exit status
counts failures. Every step waits for what it needs, never a fixed time.
"""
import os
import re
import subprocess
import sys

import caldav
from gi.repository import Atspi

WORK, ROOT = sys.argv[1:3]
sys.path[:0] = [os.path.join(ROOT, "tests", "support"), os.path.join(ROOT, "tests", "sync")]
import atspi_bar as bar  # noqa: E402
from radicale_sync_test import PASSWORD, Radicale, vevent  # noqa: E402

SHEET = "アプリケーション設定"
failures = 0


def check(what, ok):
    global failures
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    failures += 0 if ok else 1
    return ok


def labels():
    """Every label's text on the settings sheet."""
    sheet = bar.window(SHEET)
    return " / ".join(d.get_name() for d in bar.descendants(sheet, Atspi.Role.LABEL)) if sheet else ""


def enabled(name):
    acc = bar.control(SHEET, name)
    return acc if acc is not None and acc.get_state_set().contains(Atspi.StateType.ENABLED) else None


def typed(name, text):
    """The field's text replaced; a password field does not read back (the
    sync below shows that it arrived)."""
    def type_it():
        field = bar.control(SHEET, name, "EditableText")
        if field is None:
            return False
        Atspi.EditableText.set_text_contents(field, text)
        return field.get_role() == Atspi.Role.PASSWORD_TEXT or Atspi.Text.get_text(field, 0, -1) == text
    return bar.wait_for(type_it)


def mapped(library):
    with open("/proc/%d/maps" % bar.bar_pid, encoding="ascii", errors="replace") as f:
        return library in f.read()


def read_pid():
    path = os.path.join(WORK, "bar.pid")
    return int(open(path).read().strip() or 0) if os.path.exists(path) else 0


def probe(server):
    Atspi.EventListener.new(lambda e: None).register("object:property-change:accessible-name")
    open(os.path.join(WORK, "probe.ready"), "w").close()
    bar.bar_pid = bar.wait_for(read_pid, 120) or 0
    if not check("the bar started", bar.bar_pid != 0):
        return failures
    check("no network library in the bar", not mapped("libcurl"))
    bar.wait_for(lambda: bar.control("pebbleCAL", "設定") and bar.press(bar.control("pebbleCAL", "設定")))
    if not check("the settings sheet opens", bar.wait_for(lambda: bar.window(SHEET)) is not None):
        return failures
    bar.wait_for(lambda: bar.control(SHEET, "同期") and bar.press(bar.control(SHEET, "同期")))
    check("the address, user and password are typed",
          typed("サーバーのアドレス", server.url) and typed("ユーザー名", "alice") and typed("パスワード", PASSWORD))
    bar.press(bar.control(SHEET, "同期する"))

    bar.press(bar.wait_for(lambda: enabled("一覧を取得")))
    found = bar.wait_for(lambda: "カレンダーが 1 個見つかりました" in labels(), 120)
    check("the calendar list comes from the server: " + labels(), found is not None)

    bar.press(bar.wait_for(lambda: enabled("今すぐ同期")))
    done = bar.wait_for(lambda: re.search(r"\d{4}/\d\d/\d\d \d\d:\d\d 同期", labels()), 120)
    check("「今すぐ同期」 shows the result with its time: " + labels(),
          done is not None and "こちらへ 1 件、サーバーへ 2 件" in labels())
    check("the server got room 3 and the memo", len(server.items()) == 3)
    day = bar.wait_for(lambda: bar.item_named("3月22日 ") and "dentist" in bar.item_named("3月22日 ").get_description())
    check("the phone's dentist shows on the 22nd of the strip", day is not None)
    check("still no network library in the bar", not mapped("libcurl"))

    bar.press(bar.control(SHEET, "OK"))
    check("the sheet closes", bar.wait_for(lambda: bar.window(SHEET) is None) is not None)
    with open(os.path.join(WORK, "pebblecal.ini"), "rb") as f:
        ini = f.read().decode("cp932")
    check("the settings file keeps the address, user and calendar: " + ini.replace("\r\n", " "),
          ("[SYNC]\r\non=1\r\nurl=%s\r\nuser=alice\r\ncalendar=%salice/cal/\r\n" % (server.url, server.url)) in ini)
    check("and not the password", PASSWORD not in ini)
    listed = subprocess.run([os.path.join(WORK, "pebblecal-cli"), "sync", "--url", server.url, "--user", "alice",
                             "--list-calendars"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    check("the keyring holds the password: " + listed.stdout.strip(), "result ok calendars=1" in listed.stdout)
    refused_delete(server)
    return failures


def said():
    path = os.path.join(WORK, "messages.log")
    return open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""


def answer_no(question):
    """Presses No in the message box asking `question`."""
    for box in bar.windows("pebbleCAL"):
        if any(question in label.get_name() for label in bar.descendants(box, Atspi.Role.LABEL)):
            for button in bar.descendants(box, Atspi.Role.PUSH_BUTTON):
                if re.match(r"&?(No|いいえ)", button.get_name()):
                    return bar.press(button)
    return False


def refused_delete(server):
    """A wiped folder: the sync stops and asks through the message layer; No deletes nothing on the server."""
    os.remove(os.path.join(WORK, "200503.xml"))
    bar.wait_for(lambda: bar.control("pebbleCAL", "設定") and bar.press(bar.control("pebbleCAL", "設定")))
    bar.wait_for(lambda: bar.window(SHEET))
    bar.wait_for(lambda: bar.control(SHEET, "同期") and bar.press(bar.control(SHEET, "同期")))
    bar.press(bar.wait_for(lambda: enabled("今すぐ同期")))
    question = "同期を続けるとサーバーから 3 件の予定を削除します"
    asked = bar.wait_for(lambda: question in said(), 120)
    if not check("a wiped folder stops the sync and asks: " + said()[-300:], asked is not None):
        return
    check("No is pressed in the question's box", bar.wait_for(lambda: answer_no(question)) is not None)
    stopped = bar.wait_for(lambda: "同期を止めています：" in labels() and enabled("今すぐ同期"), 60)
    check("the page says the sync stopped: " + labels(), stopped is not None)
    check("nothing was deleted on the server", len(server.items()) == 3)
    check("and nothing written back here", not os.path.exists(os.path.join(WORK, "200503.xml")))
    bar.press(bar.control(SHEET, "OK"))
    check("the sheet closes again", bar.wait_for(lambda: bar.window(SHEET) is None) is not None)


def main():
    os.mkdir(os.path.join(WORK, "server"))
    server = Radicale(os.path.join(WORK, "server"))
    server.start()
    try:
        phone = caldav.DAVClient(url=server.url, username="alice", password=PASSWORD).principal()
        phone.make_calendar(name="仕事", cal_id="cal").save_event(
            vevent("dentist@phone", "20050322T090000", "dentist"))
        return probe(server)
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main())
