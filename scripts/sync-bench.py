#!/usr/bin/python3
"""Times `pebblecal-cli sync` against vdirsyncer on one Radicale collection
of generated events: a first sync into an empty folder and a no-change sync
right after it, for both clients, round by round (the order swapped every
round), so that both see the same machine load. Prints the medians and the
ratio of ours to vdirsyncer's per round, then the requests a no-change sync
of each sends (what the bar costs the server per interval when nothing
changed) and where the server's time went in the last first syncs.

  scripts/sync-bench.py [--build DIR] [--rounds 5] [--events 1000]

Needs radicale, vdirsyncer and python3-caldav (scripts/install-deps.sh)."""
import argparse
import collections
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(REPO, "tests", "sync"))
from radicale_sync_test import PASSWORD, Radicale  # noqa: E402  the tests' way of starting the server

USER = "alice"


def seed(server, count):
    """Writes COUNT events straight into the storage folder: one PUT costs
    Radicale 50-150 ms, which would make seeding the longest part."""
    folder = os.path.join(server.store, "collection-root", USER, "cal")
    os.makedirs(folder)
    with open(os.path.join(folder, ".Radicale.props"), "w") as f:
        json.dump({"tag": "VCALENDAR", "D:displayname": "bench"}, f)
    for i in range(count):
        day = 1 + i * 365 // count  # about three a day over a year
        month, mday = divmod(day - 1, 31)
        month, mday = month % 12 + 1, min(mday + 1, 28)
        hour = 8 + i % 10
        extra = ""
        if i % 5 == 0:
            extra += "LOCATION:会議室 %d\r\nDESCRIPTION:資料を持参\r\n" % (i % 9)
        if i % 7 == 0:
            extra += ("BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:reminder\r\n"
                      "TRIGGER:-PT10M\r\nEND:VALARM\r\n")
        uid = "bench-%04d@phone" % i
        with open(os.path.join(folder, uid + ".ics"), "w", encoding="utf-8", newline="") as f:
            f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//phone//EN\r\nBEGIN:VEVENT\r\n"
                    "UID:%s\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:2026%02d%02dT%02d%02d00\r\n"
                    "DTEND:2026%02d%02dT%02d%02d00\r\nSUMMARY:打合せ %d\r\n%sEND:VEVENT\r\nEND:VCALENDAR\r\n"
                    % (uid, month, mday, hour, i % 4 * 15, month, mday, hour + 1, i % 4 * 15, i, extra))


class Clients:
    def __init__(self, build, server, work):
        self.cli = os.path.join(build, "bin", "pebblecal-cli")
        self.server = server
        self.work = work
        self.collection = "%s%s/cal/" % (server.url, USER)

    def ours(self, folder):
        os.makedirs(folder, exist_ok=True)
        r = subprocess.run([self.cli, "sync", "--url", self.collection, "--user", USER,
                            "--password-command", "echo " + PASSWORD, "--dir", folder],
                           capture_output=True, text=True, timeout=1800)
        if r.returncode != 0:
            raise RuntimeError("pebblecal-cli sync: exit %d\n%s%s" % (r.returncode, r.stdout, r.stderr))
        return r.stdout.strip().splitlines()[-1]

    def vdirsyncer_config(self, name):
        """A pair of the collection and an empty local folder, with its own status."""
        base = os.path.join(self.work, name)
        os.makedirs(os.path.join(base, "local"))
        config = os.path.join(base, "config")
        with open(config, "w") as f:
            f.write('[general]\nstatus_path = "%s/status/"\n\n'
                    '[pair bench]\na = "bench_remote"\nb = "bench_local"\ncollections = null\n'
                    'conflict_resolution = "a wins"\n\n'
                    '[storage bench_remote]\ntype = "caldav"\nurl = "%s"\nusername = "%s"\n'
                    'password.fetch = ["command", "echo", "%s"]\n\n'
                    '[storage bench_local]\ntype = "filesystem"\npath = "%s/local/"\nfileext = ".ics"\n'
                    % (base, self.collection, USER, PASSWORD, base))
        return config, os.path.join(base, "local")

    def vdirsyncer(self, config, *verbs):
        for verb in verbs:
            r = subprocess.run(["vdirsyncer", "-c", config, verb], stdin=subprocess.DEVNULL,
                               capture_output=True, text=True, timeout=1800)
            if r.returncode != 0:
                raise RuntimeError("vdirsyncer %s: exit %d\n%s%s" % (verb, r.returncode, r.stdout, r.stderr))


def timed(run, *args):
    start = time.monotonic()
    result = run(*args)
    return time.monotonic() - start, result


def log_lines(server):
    with open(os.path.join(server.root, "log"), errors="replace") as f:
        return f.readlines()


def server_side(lines):
    """Requests per method and the seconds Radicale spent answering them."""
    count, seconds = collections.Counter(), collections.Counter()
    for line in lines:
        m = re.search(r"\] \[INFO\] (\w+) request for", line)
        if m:
            count[m.group(1)] += 1
        m = re.search(r"\[INFO\] (\w+) response status for .* in ([0-9.]+) seconds", line)
        if m:
            seconds[m.group(1)] += float(m.group(2))
    return count, seconds


def describe(count, seconds):
    return ", ".join("%s %d (%.2f s)" % (k, count[k], seconds[k]) for k in sorted(count))


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(REPO, "build"))
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--events", type=int, default=1000)
    args = p.parse_args()
    for tool in ("radicale", "vdirsyncer"):
        if not shutil.which(tool):
            sys.exit("missing %s: run scripts/install-deps.sh" % tool)

    work = tempfile.mkdtemp(prefix="pebble-sync-bench-")
    server = Radicale(work)
    try:
        seed(server, args.events)
        server.start()
        clients = Clients(os.path.abspath(args.build), server, work)
        print("load average at start: %.2f %.2f %.2f" % os.getloadavg())

        # Radicale reads and caches every item at the first listing: not a client's cost.
        clients.ours(os.path.join(work, "warm"))
        config, _ = clients.vdirsyncer_config("warm-v")
        clients.vdirsyncer(config, "discover", "sync")

        times = {k: [] for k in ("ours first", "vdirsyncer first", "ours no-change", "vdirsyncer no-change")}
        print("round  ours first  vdirsyncer first  ratio   ours no-change  vdirsyncer no-change  ratio")
        for n in range(args.rounds):
            folder = os.path.join(work, "ours-%d" % n)
            config, local = clients.vdirsyncer_config("vdir-%d" % n)
            ours = lambda: timed(clients.ours, folder)  # noqa: E731
            theirs = lambda: timed(clients.vdirsyncer, config, "discover", "sync")  # noqa: E731
            again = lambda: timed(clients.vdirsyncer, config, "sync")  # noqa: E731
            pair = [("ours first", ours), ("vdirsyncer first", theirs)]
            nochange = [("ours no-change", ours), ("vdirsyncer no-change", again)]
            if n % 2:
                pair.reverse()
                nochange.reverse()
            row, results = {}, {}
            for name, run in pair + nochange:
                row[name], results[name] = run()
                times[name].append(row[name])
            if "here=%d " % args.events not in results["ours first"] or " here=0 " not in results["ours no-change"]:
                raise RuntimeError("pebblecal-cli: %s / %s" % (results["ours first"], results["ours no-change"]))
            got = len([f for f in os.listdir(local) if f.endswith(".ics")])
            if got != args.events:
                raise RuntimeError("vdirsyncer holds %d items, not %d" % (got, args.events))
            print("%5d  %9.2fs  %15.2fs  %5.2f   %13.2fs  %19.2fs  %5.2f" % (
                n + 1, row["ours first"], row["vdirsyncer first"], row["ours first"] / row["vdirsyncer first"],
                row["ours no-change"], row["vdirsyncer no-change"],
                row["ours no-change"] / row["vdirsyncer no-change"]))
        med = {k: statistics.median(v) for k, v in times.items()}
        print("median %9.2fs  %15.2fs  %5.2f   %13.2fs  %19.2fs  %5.2f" % (
            med["ours first"], med["vdirsyncer first"], med["ours first"] / med["vdirsyncer first"],
            med["ours no-change"], med["vdirsyncer no-change"],
            med["ours no-change"] / med["vdirsyncer no-change"]))

        # What each client asks of the server: a first sync, then a no-change one.
        count_dir = os.path.join(work, "count")
        count_config, _ = clients.vdirsyncer_config("count-v")
        for name, first, nochange in (
                ("ours", lambda: clients.ours(count_dir), lambda: clients.ours(count_dir)),
                ("vdirsyncer", lambda: clients.vdirsyncer(count_config, "discover", "sync"),
                 lambda: clients.vdirsyncer(count_config, "sync"))):
            for label, run in (("first", first), ("no-change", nochange)):
                before = len(log_lines(server))
                run()
                count, seconds = server_side(log_lines(server)[before:])
                print("%-10s %-9s requests %3d: %s" % (name, label, sum(count.values()), describe(count, seconds)))
        print("load average at end: %.2f %.2f %.2f" % os.getloadavg())
    finally:
        server.stop()
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main()
