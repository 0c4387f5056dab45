#!/usr/bin/python3
"""pebblecal-cli sync against a real Radicale on 127.0.0.1, with Debian's
python3-caldav playing a phone: two folders through the server both ways,
the phone's changes, conflicts, a wiped folder, a wrong password, a server
that goes away, and runs killed at random moments that must converge.

usage: radicale_sync_test.py PEBBLECAL_CLI FIXTURES_DIR"""
import base64
import hashlib
import http.client
import http.server
import json
import os
import random
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import caldav
import icalendar

CLI = FIXTURES = None
PASSWORD = "secret"


def free_port():
    """A port below 32768 nobody listens on (Radicale binds it next)."""
    for _ in range(500):
        port = random.randint(10000, 32000)
        with socket.socket() as s:
            try:
                s.bind(("127.0.0.1", port))
                return port
            except OSError:
                continue
    raise RuntimeError("no free port")


class Radicale:
    def __init__(self, root):
        self.root = root
        self.store = os.path.join(root, "store")
        self.users = os.path.join(root, "users")
        with open(self.users, "w") as f:
            f.write("alice:%s\n" % PASSWORD)
        self.port = free_port()
        self.proc = None

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.port

    def start(self, tls=None):
        """tls: (certificate, key) files for https."""
        extra = ["--server-ssl", "True", "--server-certificate", tls[0], "--server-key", tls[1]] if tls else []
        # -C: Debian's /etc/radicale/config would otherwise apply.
        with open(os.path.join(self.root, "log"), "a") as log:
            self.proc = subprocess.Popen(
                ["radicale", "-C", "--server-hosts", "127.0.0.1:%d" % self.port,
                 "--storage-filesystem-folder", self.store, "--auth-type", "htpasswd",
                 "--auth-htpasswd-filename", self.users, "--auth-htpasswd-encryption", "plain",
                 "--auth-delay", "0", "--rights-type", "owner_only", "--logging-level", "info"] + extra,
                stdout=subprocess.DEVNULL, stderr=log)
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise RuntimeError("radicale ended: " + open(os.path.join(self.root, "log")).read())
            try:
                with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                    return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("radicale did not listen")

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()

    def requests(self):
        """How many requests the server has logged."""
        with open(os.path.join(self.root, "log"), errors="replace") as f:
            return sum(1 for line in f if "] [INFO] " in line and " request for " in line)

    def items(self):
        folder = os.path.join(self.store, "collection-root", "alice", "cal")
        return [n for n in os.listdir(folder) if n.endswith(".ics")] if os.path.isdir(folder) else []


class Proxy:
    """Stands before Radicale as a server without sync tokens ("no-sync":
    sync-collection is not offered), with expiring ones ("expired": a
    report with a token is refused with 403 valid-sync-token), or one that
    writes names in reports undecoded ("decoded": "a@b.ics", not "a%40b.ics")."""

    def __init__(self, port, mode):
        proxy = self
        self.requests = []  # methods, in order

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def forward(self):
                proxy.requests.append(self.command)
                body = self.rfile.read(int(self.headers.get("Content-Length", 0) or 0))
                if (mode == "expired" and self.command == "REPORT" and b"sync-collection" in body
                        and re.search(rb"<D:sync-token>[^<]+</D:sync-token>", body)):
                    answer = (b'<?xml version="1.0"?><D:error xmlns:D="DAV:"><D:valid-sync-token/></D:error>')
                    self.send_response(403)
                    self.send_header("Content-Length", str(len(answer)))
                    self.end_headers()
                    self.wfile.write(answer)
                    return
                conn = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
                headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
                conn.request(self.command, self.path, body=body, headers=headers)
                r = conn.getresponse()
                data = r.read()
                if mode == "decoded" and self.command == "REPORT":
                    data = data.replace(b"%40", b"@")
                if mode == "no-sync" and self.command == "PROPFIND":
                    data = re.sub(rb"<[^<>]*report>\s*<[^<>]*sync-collection\s*/>\s*</[^<>]*report>", b"", data)
                self.send_response(r.status)
                for k, v in r.getheaders():
                    if k.lower() not in ("content-length", "transfer-encoding", "connection"):
                        self.send_header(k, v)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)
                conn.close()

            do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = do_OPTIONS = forward

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", free_port()), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def cli(*args, check=None):
    r = subprocess.run([CLI] + list(args), capture_output=True, text=True, timeout=600)
    if check is not None and r.returncode != check:
        raise AssertionError("exit %d, not %d\n%s\n%s" % (r.returncode, check, r.stdout, r.stderr))
    return r


def schedules(folder):
    """(day, start, end, message) of every schedule of March 2005, sorted."""
    month = json.loads(cli("month", "200503", "--dir", folder, "--json", check=0).stdout)
    out = []
    for day in month["days"]:
        for s in (day.get("record") or {}).get("schedules", []):
            out.append((day["day"], s["start"], s["end"], s["message"]))
    return sorted(out)


def memo(folder, day):
    month = json.loads(cli("month", "200503", "--dir", folder, "--json", check=0).stdout)
    return (month["days"][day - 1].get("record") or {}).get("memo", "")


def month_path(folder):
    return os.path.join(folder, "200503.xml")


def edit_month(folder, old, new):
    """Rewrites the month file as another program would."""
    with open(month_path(folder), "rb") as f:
        text = f.read().decode("cp932")
    assert old in text, old
    with open(month_path(folder), "wb") as f:
        f.write(text.replace(old, new, 1).encode("cp932"))


def edit_day(folder, day, old, new):
    """Replaces text within one day's record of the month file."""
    with open(month_path(folder), "rb") as f:
        text = f.read().decode("cp932")
    m = re.search(r'<date value="%02d"[^>]*>.*?</date>' % day, text)
    assert m and old in m.group(0), (day, old)
    text = text[:m.start()] + m.group(0).replace(old, new, 1) + text[m.end():]
    with open(month_path(folder), "wb") as f:
        f.write(text.encode("cp932"))


def add_schedule(folder, day, start, end, message):
    with open(month_path(folder), "rb") as f:
        text = f.read().decode("cp932")
    entry = '<timeSchedule start="%s" end="%s" attribute="" timer="OFF" before="0">%s</timeSchedule>' % (
        start, end, message)
    m = re.search(r'<date value="%02d"[^>]*?(/?)>' % day, text)
    if m.group(1) == "/":
        text = text[:m.start()] + m.group(0)[:-2] + ">" + entry + "</date>" + text[m.end():]
    else:
        text = text[:m.end()] + entry + text[m.end():]
    with open(month_path(folder), "wb") as f:
        f.write(text.encode("cp932"))


def vevent(uid, start, summary, sequence=0, extra=""):
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\nUID:%s\r\n"
            "DTSTAMP:20050301T000000Z\r\nSEQUENCE:%d\r\nDTSTART:%s\r\nDTEND:%s\r\nSUMMARY:%s\r\n%s"
            "END:VEVENT\r\nEND:VCALENDAR\r\n" % (uid, sequence, start, start, summary, extra))


class SyncTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="pebble-sync-")
        self.server = Radicale(self.tmp)
        self.server.start()
        self.addCleanup(shutil.rmtree, self.tmp, True)
        self.addCleanup(self.server.stop)
        self.a = os.path.join(self.tmp, "a")
        self.b = os.path.join(self.tmp, "b")
        os.mkdir(self.a)
        os.mkdir(self.b)
        shutil.copy(os.path.join(FIXTURES, "data", "200503.xml"), self.a)  # the 21st: room 3 at 10:00, a memo
        self.phone_client = caldav.DAVClient(url=self.server.url, username="alice", password=PASSWORD)
        self.phone = self.phone_client.principal().make_calendar(name="Calendar", cal_id="cal")

    def sync(self, folder, *extra, code=0, password=PASSWORD):
        return cli("sync", "--url", self.server.url, "--user", "alice", "--password-command",
                   "echo %s" % password, "--dir", folder, *extra, check=code)

    def phone_events(self):
        """(UID, summary, DTSTART) of every event the phone sees."""
        out = []
        for ev in self.phone.events():
            for c in icalendar.Calendar.from_ical(ev.data).walk("VEVENT"):
                out.append((str(c["UID"]), str(c.get("SUMMARY", "")), c["DTSTART"].dt))
        return out

    def phone_event(self, summary):
        for ev in self.phone.events():
            if "SUMMARY:%s\r\n" % summary in ev.data.replace("\n", "\r\n").replace("\r\r", "\r"):
                return ev
        raise AssertionError("the phone has no " + summary)

    def test_two_folders_and_a_phone(self):
        self.sync(self.a)
        dry = self.sync(self.b, "--dry-run").stdout
        self.assertIn("+ here 2005-03-21 10:00 room 3", dry)
        self.assertEqual(os.listdir(self.b), [])
        self.sync(self.b)
        self.assertEqual(schedules(self.b), [(21, "10:00", "11:30", "room 3")])
        self.assertEqual(memo(self.b, 21), "bring the papers")

        # The phone adds an event and a weekly series with one week moved.
        self.phone.save_event(vevent("dentist@phone", "20050322T090000", "dentist"))
        self.phone.save_event(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\n"
            "BEGIN:VEVENT\r\nUID:yoga@phone\r\nDTSTAMP:20050301T000000Z\r\nDTSTART:20050301T180000\r\n"
            "DTEND:20050301T190000\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\nSUMMARY:yoga\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nUID:yoga@phone\r\nDTSTAMP:20050301T000000Z\r\nRECURRENCE-ID:20050315T180000\r\n"
            "DTSTART:20050315T193000\r\nDTEND:20050315T203000\r\nSUMMARY:yoga\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n")
        self.sync(self.a)
        self.assertEqual(schedules(self.a), [
            (1, "18:00", "19:00", "yoga"), (8, "18:00", "19:00", "yoga"), (15, "19:30", "20:30", "yoga"),
            (21, "10:00", "11:30", "room 3"), (22, "09:00", "09:00", "dentist"), (22, "18:00", "19:00", "yoga")])

        # Here, one week of the series is deleted and two are moved (one of them
        # moved on the phone before): the series gets its exceptions, never a copy.
        yoga = '<timeSchedule start="18:00" end="19:00" attribute="" timer="OFF" before="0">yoga</timeSchedule>'
        edit_day(self.a, 8, yoga, "")
        edit_day(self.a, 22, 'start="18:00" end="19:00"', 'start="18:30" end="19:30"')
        edit_day(self.a, 15, 'start="19:30" end="20:30"', 'start="20:00" end="21:00"')
        self.sync(self.a)
        series = [e for e in self.phone_events() if e[1] == "yoga"]
        self.assertEqual(len({e[0] for e in series}), 1, series)
        self.assertEqual(sorted((e[2].day, e[2].hour, e[2].minute) for e in series),
                         [(1, 18, 0), (15, 20, 0), (22, 18, 30)])  # the master and its two overrides
        self.assertIn("EXDATE", self.phone_event("yoga").data)
        self.sync(self.b)
        self.assertEqual([s for s in schedules(self.b) if s[3] == "yoga"], [
            (1, "18:00", "19:00", "yoga"), (15, "20:00", "21:00", "yoga"), (22, "18:30", "19:30", "yoga")])

        # The phone moves the dentist: an update of the same event, not a second one.
        ev = self.phone_event("dentist")
        ev.data = vevent("dentist@phone", "20050323T103000", "dentist", sequence=1)
        ev.save()
        out = self.sync(self.a).stdout
        self.assertIn("dentist", out)
        self.assertEqual([s for s in schedules(self.a) if s[3] == "dentist"], [(23, "10:30", "10:30", "dentist")])

        # Added here, it reaches the other folder and the phone; moved there, it comes back moved.
        add_schedule(self.a, 24, "12:00", "13:00", "lunch")
        self.sync(self.a)
        self.sync(self.b)
        self.assertIn((24, "12:00", "13:00", "lunch"), schedules(self.b))
        lunch = [e for e in self.phone_events() if e[1] == "lunch"]
        self.assertEqual(len(lunch), 1)
        edit_month(self.b, 'start="12:00" end="13:00"', 'start="13:00" end="14:00"')
        self.sync(self.b)
        moved = [e for e in self.phone_events() if e[1] == "lunch"]
        self.assertEqual(len(moved), 1)
        self.assertEqual(moved[0][0], lunch[0][0])  # the same UID
        self.assertEqual(moved[0][2].hour, 13)

        # An event in a time zone, with what the month files cannot hold: moved
        # here, the server's copy changes only in its time.
        self.phone.save_event(
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VTIMEZONE\r\nTZID:Asia/Tokyo\r\n"
            "BEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:+0900\r\nTZOFFSETTO:+0900\r\n"
            "TZNAME:JST\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:review@phone\r\n"
            "DTSTAMP:20050301T000000Z\r\nDTSTART;TZID=Asia/Tokyo:20050325T140000\r\n"
            "DTEND;TZID=Asia/Tokyo:20050325T150000\r\nSUMMARY:review\r\nLOCATION:room 7\r\n"
            "DESCRIPTION:bring the draft\r\nATTENDEE:mailto:bob@example.org\r\nX-PHONE-COLOUR:teal\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n")
        self.sync(self.a)
        edit_day(self.a, 25, 'start="14:00" end="15:00"', 'start="16:00" end="17:00"')
        self.sync(self.a)
        data = self.phone_event("review").data
        for kept in ("LOCATION:room 7", "DESCRIPTION:bring the draft", "ATTENDEE:mailto:bob@example.org",
                     "X-PHONE-COLOUR:teal", "DTSTART;TZID=Asia/Tokyo:20050325T160000", "SEQUENCE:1"):
            self.assertIn(kept, data)

        # A memo edited in the other folder: the same all-day item changes.
        edit_day(self.b, 21, "bring the papers", "bring the papers and a pen")
        self.sync(self.b)
        self.sync(self.a)
        self.assertEqual(memo(self.a, 21), "bring the papers and a pen")
        self.assertEqual(len([e for e in self.phone_events() if "bring" in e[1]]), 1)

        # The phone deletes the dentist.
        self.phone_event("dentist").delete()
        self.sync(self.a)
        self.assertNotIn("dentist", [s[3] for s in schedules(self.a)])

        # In the end both folders hold the same, and nothing twice.
        self.sync(self.a)
        self.sync(self.b)
        self.assertEqual(schedules(self.a), schedules(self.b))
        self.assertEqual(len(schedules(self.a)), len(set(schedules(self.a))))
        before = self.server.requests()
        again = self.sync(self.a).stdout
        self.assertIn("result ok here=0 server=0 conflicts=0", again)
        self.assertEqual(self.server.requests() - before, 1)  # nothing changed: one sync-collection report

    def test_both_sides_edit_keeps_both_and_an_edit_beats_a_delete(self):
        add_schedule(self.a, 23, "07:00", "08:00", "gym")
        self.sync(self.a)
        self.sync(self.b)
        edit_month(self.a, 'start="10:00" end="11:30"', 'start="10:15" end="11:30"')
        edit_month(self.b, 'start="10:00" end="11:30"', 'start="10:45" end="11:30"')
        self.sync(self.a)
        out = self.sync(self.b).stdout
        self.assertIn("conflict: 2005-03-21", out)
        self.sync(self.a)
        for folder in (self.a, self.b):
            self.assertEqual([s for s in schedules(folder) if s[3] == "room 3"],
                             [(21, "10:15", "11:30", "room 3"), (21, "10:45", "11:30", "room 3")])
        self.assertEqual(len([e for e in self.phone_events() if e[1] == "room 3"]), 2)

        # Deleted here, moved on the phone: the phone's move wins.
        edit_month(self.a, '<timeSchedule start="07:00" end="08:00" attribute="" timer="OFF" before="0">gym'
                   '</timeSchedule>', '')
        ev = self.phone_event("gym")
        data = ev.data.replace("T070000", "T073000")
        ev.data = data
        ev.save()
        self.sync(self.a)
        self.assertEqual([s for s in schedules(self.a) if s[3] == "gym"], [(23, "07:30", "08:00", "gym")])
        self.assertEqual(len([e for e in self.phone_events() if e[1] == "gym"]), 1)

    def test_a_wiped_folder_stops(self):
        for day in (22, 23, 24):
            add_schedule(self.a, day, "09:00", "10:00", "work %d" % day)
        self.sync(self.a)
        os.remove(month_path(self.a))
        r = self.sync(self.a, code=1)
        self.assertIn("stopped", r.stderr)
        self.assertIn("--force-delete", r.stderr)
        self.assertEqual(r.stdout.splitlines()[-1], "result refused-delete gone-here=5 gone-server=0 known=5")
        self.assertEqual(len(self.phone_events()), 5)
        self.assertFalse(os.path.exists(month_path(self.a)))
        self.sync(self.a, "--dry-run", "--force-delete")
        self.assertEqual(len(self.phone_events()), 5)
        self.sync(self.a, "--force-delete")
        self.assertEqual(self.phone_events(), [])

    def test_a_wrong_password_touches_nothing(self):
        def snapshot():
            out = {}
            for name in os.listdir(self.a):
                with open(os.path.join(self.a, name), "rb") as f:
                    out[name] = f.read()
            return out

        before = snapshot()
        r = self.sync(self.a, code=1, password="wrong")
        self.assertIn("refused the login (401)", r.stderr)
        self.assertIn("result failed reason=login ", r.stdout)
        self.assertEqual(snapshot(), before)
        self.assertEqual(cli("sync", "--url", self.server.url, "--bogus", check=2).stdout, "")

    def test_a_server_gone_mid_sync_and_killed_runs_converge(self):
        for day in range(1, 29):
            for hour in (8, 12, 17):
                add_schedule(self.a, day, "%02d:00" % hour, "%02d:30" % hour, "task %d-%d" % (day, hour))
        for n in range(10):
            self.phone.save_event(vevent("phone-%d" % n, "200503%02dT200000" % (n + 1), "call %d" % n))
        expected = 28 * 3 + 1 + 1 + 10  # tasks, room 3, the memo day, the phone's calls

        # The server goes away while the items go up: exit 1 with the reason.
        proc = subprocess.Popen([CLI, "sync", "--url", self.server.url, "--user", "alice", "--password-command",
                                 "echo " + PASSWORD, "--dir", self.a],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        deadline = time.monotonic() + 300
        while len(self.server.items()) < 20 and proc.poll() is None and time.monotonic() < deadline:
            time.sleep(0.01)
        self.server.stop()
        out, err = proc.communicate(timeout=300)
        self.assertEqual(proc.returncode, 1, out + err)
        self.assertIn("127.0.0.1", err)
        self.server.start()
        counts = [len(self.server.items())]

        # Killed mid-upload after a random number of new items (never by the
        # clock, which a fast or slow machine would turn into "before" or
        # "after"), then run to the end: nothing doubled, nothing lost.
        rng = random.Random(26)
        for _ in range(8):
            before = len(self.server.items())
            target = before + rng.randint(1, 8)
            proc = subprocess.Popen([CLI, "sync", "--url", self.server.url, "--user", "alice",
                                     "--password-command", "echo " + PASSWORD, "--dir", self.a],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            deadline = time.monotonic() + 300
            while len(self.server.items()) < target and proc.poll() is None and time.monotonic() < deadline:
                time.sleep(0.005)
            proc.send_signal(signal.SIGKILL)
            proc.wait()
            counts.append(len(self.server.items()))
        self.assertTrue(any(counts[0] < c < expected for c in counts), counts)  # some kills fell mid-sync
        self.sync(self.a)
        self.assertEqual(len(self.server.items()), expected)
        self.assertEqual(len(schedules(self.a)), 28 * 3 + 1 + 10)
        self.assertEqual(len(set(schedules(self.a))), len(schedules(self.a)))
        self.sync(self.b)
        self.assertEqual(schedules(self.a), schedules(self.b))
        self.assertIn("here=0 server=0", self.sync(self.a).stdout)

    def test_servers_without_sync_tokens_or_with_expired_ones(self):
        no_sync = Proxy(self.server.port, "no-sync")
        self.addCleanup(no_sync.close)
        expired = Proxy(self.server.port, "expired")
        self.addCleanup(expired.close)

        def sync(proxy, folder):
            return cli("sync", "--url", proxy.url + "alice/cal/", "--user", "alice", "--password-command",
                       "echo " + PASSWORD, "--dir", folder, check=0).stdout

        sync(no_sync, self.a)
        sync(no_sync, self.b)
        self.assertEqual(schedules(self.b), [(21, "10:00", "11:30", "room 3")])
        self.phone.save_event(vevent("dentist@phone", "20050322T090000", "dentist"))
        sync(no_sync, self.b)
        self.assertIn((22, "09:00", "09:00", "dentist"), schedules(self.b))
        before = len(no_sync.requests)
        self.assertIn("here=0 server=0", sync(no_sync, self.b))
        self.assertEqual(no_sync.requests[before:], ["PROPFIND"])  # the ctag alone says nothing changed

        c = os.path.join(self.tmp, "c")
        os.mkdir(c)
        sync(expired, c)
        self.phone.save_event(vevent("call@phone", "20050323T090000", "call"))
        sync(expired, c)  # the token is refused: a full listing
        self.assertEqual(schedules(c), schedules(self.b) + [(23, "09:00", "09:00", "call")])

    def test_characters_shift_jis_lacks_stay_on_the_server(self):
        self.phone.save_event(vevent("lunch@phone", "20050323T120000", "𠮷野家 lunch",
                                     extra="CATEGORIES:𠮷\r\n"))
        self.sync(self.a)
        self.assertIn((23, "12:00", "12:00", "?野家 lunch"), schedules(self.a))
        # Moved here: the time changes, the text stays the server's.
        edit_day(self.a, 23, 'start="12:00" end="12:00"', 'start="12:30" end="12:30"')
        self.sync(self.a)
        data = self.phone_event("𠮷野家 lunch").data
        self.assertIn("T123000", data)
        self.assertIn("CATEGORIES:𠮷", data)
        # Its text edited here cannot go without losing them: not sent, and said so.
        edit_day(self.a, 23, "?野家 lunch", "?野家 dinner")
        out = self.sync(self.a).stdout
        self.assertIn("2005-03-23 12:30 ?野家 dinner: the server's text has characters Shift_JIS lacks; "
                      "this edit is not sent", out)
        self.assertIn("SUMMARY:𠮷野家 lunch", self.phone_event("𠮷野家 lunch").data)

    def test_names_are_compared_however_the_server_writes_them(self):
        proxy = Proxy(self.server.port, "decoded")
        self.addCleanup(proxy.close)
        self.phone.save_event(vevent("dentist@phone", "20050322T090000", "dentist"))

        def sync():
            return cli("sync", "--url", proxy.url + "alice/cal/", "--user", "alice", "--password-command",
                       "echo " + PASSWORD, "--dir", self.a, check=0).stdout

        sync()
        self.assertIn((22, "09:00", "09:00", "dentist"), schedules(self.a))
        before = len(proxy.requests)
        self.assertIn("here=0 server=0", sync())
        self.assertEqual(proxy.requests[before:], ["REPORT"])  # what we sent is known by its name: nothing read

    def test_a_self_signed_server_only_by_its_pinned_key(self):
        cert, key = os.path.join(self.tmp, "cert.pem"), os.path.join(self.tmp, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                        "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key, "-out", cert],
                       check=True, capture_output=True)
        der = subprocess.run("openssl x509 -in %s -pubkey -noout | openssl pkey -pubin -outform der" % cert,
                             shell=True, check=True, capture_output=True).stdout
        pin = "sha256//" + base64.b64encode(hashlib.sha256(der).digest()).decode()
        self.server.stop()
        self.server.start(tls=(cert, key))
        url = "https://127.0.0.1:%d/" % self.server.port

        def sync(*extra, code):
            return cli("sync", "--url", url, "--user", "alice", "--password-command", "echo " + PASSWORD,
                       "--dir", self.a, *extra, check=code)

        # Refused, and the key the server showed reported for the user to pin;
        # a wrong pin (a changed certificate) reports the key again.
        for extra in ((), ("--pin", "sha256//" + "A" * 43 + "=")):
            r = sync(*extra, code=1)
            self.assertIn("result failed reason=untrusted pin=%s https://" % pin, r.stdout)
            self.assertEqual(self.server.items(), [])
        reported = re.search(r"pin=(\S+)", r.stdout).group(1)
        self.assertIn("result ok", sync("--pin", reported, code=0).stdout)
        self.assertEqual(len(self.server.items()), 2)
        # Plain http to another machine is refused before anything is sent.
        r = cli("sync", "--url", "http://192.0.2.1/", "--dir", self.a, check=1)
        self.assertIn("--allow-http", r.stderr)
        self.assertIn("result failed reason=http ", r.stdout)


if __name__ == "__main__":
    os.environ["TZ"] = "Asia/Tokyo"  # local time of the month files, whatever the machine says
    CLI, FIXTURES = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
