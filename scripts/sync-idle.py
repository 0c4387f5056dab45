#!/usr/bin/python3
"""The bar's idle cost with calendar sync on: requests the server gets per
sync interval while nothing changes, counted in Radicale's log.

    scripts/sync-idle.py [--build DIR] [--interval SECONDS] [--intervals N]

Runs itself under a private session bus (gnome-keyring holds the password,
as on a desktop) and a private X display (scripts/xsession.sh). Radicale on
127.0.0.1 holds a calendar of 100 events; the bar, set to sync every
SECONDS (default 10), first fetches them, then the count starts: one figure
per interval, then the median and the largest. Also says whether libcurl
or libsecret was ever mapped into the bar.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=os.path.join(REPO, "build"))
    ap.add_argument("--interval", type=int, default=10)
    ap.add_argument("--intervals", type=int, default=12)
    args = ap.parse_args()
    if not os.environ.get("PEBBLE_SYNC_IDLE_SESSION"):
        os.environ["PEBBLE_SYNC_IDLE_SESSION"] = "1"
        os.execvp("dbus-run-session", ["dbus-run-session", "--", os.path.join(REPO, "scripts", "xsession.sh"),
                                       "run", "--", sys.executable] + sys.argv)

    sys.path.insert(0, os.path.join(REPO, "tests", "sync"))
    import caldav
    from radicale_sync_test import PASSWORD, Radicale, vevent

    work = tempfile.mkdtemp(prefix="pebble-sync-idle-")
    bar = None
    server = None
    try:
        os.environ.update(HOME=work, XDG_DATA_HOME=os.path.join(work, "share"), TZ="Asia/Tokyo")
        os.makedirs(os.environ["XDG_DATA_HOME"])
        subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input=b"login", check=True,
                       stdout=subprocess.DEVNULL)
        for name in ("pebblecal", "pebblecal-cli"):
            shutil.copy(os.path.join(args.build, "bin", name), work)
        os.mkdir(os.path.join(work, "server"))
        server = Radicale(os.path.join(work, "server"))
        server.start()
        calendar = caldav.DAVClient(url=server.url, username="alice", password=PASSWORD).principal().make_calendar(
            name="cal", cal_id="cal")
        for n in range(100):
            calendar.save_event(vevent("idle-%d" % n, "2026%02d%02dT%02d0000" % (n % 12 + 1, n % 28 + 1, 9 + n % 8),
                                       "event %d" % n))
        subprocess.run([os.path.join(work, "pebblecal-cli"), "sync", "--url", server.url, "--user", "alice",
                        "--store-password"], input=PASSWORD.encode(), check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(work, "pebblecal.ini"), "wb") as f:
            f.write(("[WINDOW]\r\nposition=1\r\nhide=0\r\n[SYNC]\r\non=1\r\nurl=%s\r\nuser=alice\r\n"
                     "interval=%d\r\n" % (server.url, args.interval)).encode())
        bar = subprocess.Popen(["./pebblecal"], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        maps = set()

        def look():
            with open("/proc/%d/maps" % bar.pid) as f:
                maps.update(line.split()[-1] for line in f if "/" in line)

        # The first sync fetches the calendar into month files.
        deadline = time.monotonic() + 300
        while not os.path.exists(os.path.join(work, "202612.xml")) and time.monotonic() < deadline:
            look()
            time.sleep(0.2)
        if bar.poll() is not None or not os.path.exists(os.path.join(work, "202612.xml")):
            sys.exit("the bar's first sync did not arrive")
        time.sleep(args.interval / 2)  # from the middle of one interval to the middle of the next
        counts = []
        last = server.requests()
        start = time.monotonic()
        for n in range(1, args.intervals + 1):
            while time.monotonic() < start + n * args.interval:
                look()
                time.sleep(0.2)
            now = server.requests()
            counts.append(now - last)
            last = now
        print("interval %d s, %d intervals, nothing changed" % (args.interval, args.intervals))
        print("requests per interval: %s" % " ".join(map(str, counts)))
        print("median %.1f, largest %d" % (statistics.median(counts), max(counts)))
        print("libcurl in the bar: %s; libsecret in the bar: %s" % (
            any("libcurl" in m for m in maps), any("libsecret" in m for m in maps)))
    finally:
        if bar is not None:
            bar.terminate()
            bar.wait()
        if server is not None:
            server.stop()
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main()
