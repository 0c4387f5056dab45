"""The sync page of the running bar, filled in through AT-SPI as a user
would, against a Radicale this probe starts (see sync_page_e2e.sh).

usage: sync_page_probe.py WORK_FOLDER REPO_ROOT
Creates WORK/probe.ready once it listens; the bar's pid then comes in
WORK/bar.pid. Prints "ok: ..." or "FAIL: ..." per check; the exit status
counts failures. Every step waits for what it needs, never a fixed time.
"""
import os
import re
import subprocess
import sys
import time

import caldav
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

WORK, ROOT = sys.argv[1:3]
sys.path.insert(0, os.path.join(ROOT, "tests", "sync"))
from radicale_sync_test import PASSWORD, Radicale, vevent  # noqa: E402

PATIENCE = 120.0
failures = 0


def check(what, ok):
    global failures
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    failures += 0 if ok else 1
    return ok


def wait_for(condition, patience=PATIENCE):
    """The condition's first true value, or None after `patience` seconds."""
    deadline = time.monotonic() + patience
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        try:
            value = condition()
        except GLib.Error:  # an object went away while it was read
            value = None
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.1)


def children(acc):
    return [c for c in (acc.get_child_at_index(i) for i in range(acc.get_child_count())) if c is not None]


def descendants(acc):
    for child in children(acc):
        yield child
        yield from descendants(child)


def bar_windows(pid, title):
    for app in children(Atspi.get_desktop(0)):
        if app.get_process_id() == pid:
            app.clear_cache()
            return [w for w in children(app)
                    if w.get_name() == title and w.get_state_set().contains(Atspi.StateType.SHOWING)]
    return []


def find(acc, role, name):
    for d in descendants(acc):
        if d.get_role() == role and d.get_name() == name:
            return d
    return None


def press(acc):
    Atspi.Action.do_action(acc, 0)


def type_into(page, name, text):
    field = find(page, Atspi.Role.PASSWORD_TEXT if name == "パスワード" else Atspi.Role.TEXT, name)
    Atspi.EditableText.set_text_contents(field, text)


def mapped(pid, library):
    with open("/proc/%d/maps" % pid, encoding="ascii", errors="replace") as f:
        return library in f.read()


def main():
    os.mkdir(os.path.join(WORK, "server"))
    server = Radicale(os.path.join(WORK, "server"))
    server.start()
    try:
        phone = caldav.DAVClient(url=server.url, username="alice", password=PASSWORD).principal()
        calendar = phone.make_calendar(name="仕事", cal_id="cal")
        calendar.save_event(vevent("dentist@phone", "20050322T090000", "dentist"))
        return probe(server)
    finally:
        server.stop()


def probe(server):
    Atspi.EventListener.new(lambda e: None).register("object:property-change:accessible-name")
    open(os.path.join(WORK, "probe.ready"), "w").close()
    pid = wait_for(lambda: int(open(os.path.join(WORK, "bar.pid")).read().strip() or 0)
                   if os.path.exists(os.path.join(WORK, "bar.pid")) else 0)
    if not check("the bar started", bool(pid)):
        return failures
    bar = wait_for(lambda: (bar_windows(pid, "pebbleCAL") or [None])[0])
    settings = wait_for(lambda: find(bar, Atspi.Role.PUSH_BUTTON, "設定"))
    if not check("the bar shows its settings button", settings is not None):
        return failures
    check("no network library in the bar", not mapped(pid, "libcurl"))
    press(settings)
    sheet = wait_for(lambda: (bar_windows(pid, "アプリケーション設定") or [None])[0])
    if not check("the settings sheet opens", sheet is not None):
        return failures
    tab = wait_for(lambda: find(sheet, Atspi.Role.PAGE_TAB, "同期"))
    press(tab)
    if not check("the sync page shows", wait_for(lambda: find(sheet, Atspi.Role.TEXT, "サーバーのアドレス")) is not None):
        return failures
    type_into(sheet, "サーバーのアドレス", server.url)
    type_into(sheet, "ユーザー名", "alice")
    type_into(sheet, "パスワード", PASSWORD)
    press(find(sheet, Atspi.Role.CHECK_BOX, "同期する"))

    press(wait_for(lambda: enabled(find(sheet, Atspi.Role.PUSH_BUTTON, "一覧を取得"))))
    found = wait_for(lambda: "カレンダーが 1 個見つかりました" in labels(sheet))
    check("the calendar list comes from the server: " + labels(sheet), found is not None)

    press(wait_for(lambda: enabled(find(sheet, Atspi.Role.PUSH_BUTTON, "今すぐ同期"))))
    done = wait_for(lambda: re.search(r"\d{4}/\d\d/\d\d \d\d:\d\d 同期", labels(sheet)))
    check("「今すぐ同期」 shows the result with its time: " + labels(sheet),
          done is not None and "こちらへ 1 件、サーバーへ 2 件" in labels(sheet))
    check("the server got room 3 and the memo", len(server.items()) == 3)
    day = wait_for(lambda: next((d for d in descendants(bar) if d.get_name().startswith("3月22日 ")
                                 and "dentist" in d.get_description()), None))
    check("the phone's dentist shows on the 22nd of the strip", day is not None)
    check("still no network library in the bar", not mapped(pid, "libcurl"))

    press(find(sheet, Atspi.Role.PUSH_BUTTON, "OK"))
    check("the sheet closes", wait_for(lambda: not bar_windows(pid, "アプリケーション設定")) is not None)
    with open(os.path.join(WORK, "pebblecal.ini"), "rb") as f:
        ini = f.read().decode("cp932")
    check("the settings file keeps the address and user: " + ini.replace("\r\n", " "),
          ("[SYNC]\r\non=1\r\nurl=%s\r\nuser=alice\r\ncalendar=%salice/cal/\r\n" % (server.url, server.url)) in ini)
    check("and not the password", PASSWORD not in ini)
    listed = subprocess.run([os.path.join(WORK, "pebblecal-cli"), "sync", "--url", server.url, "--user", "alice",
                             "--list-calendars"], capture_output=True, text=True, stdin=subprocess.DEVNULL)
    check("the keyring holds the password: " + listed.stdout.strip(), "result ok calendars=1" in listed.stdout)
    return failures


def labels(acc):
    """Every label's text."""
    return " / ".join(d.get_name() for d in descendants(acc) if d.get_role() == Atspi.Role.LABEL)


def enabled(acc):
    return acc if acc is not None and acc.get_state_set().contains(Atspi.StateType.ENABLED) else None


if __name__ == "__main__":
    sys.exit(main())
