"""An export of the month fixtures, read by python3-icalendar instead of libical.

usage: independent_reader.py PEBBLECAL_CLI FIXTURES_DIR
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile

from icalendar import Calendar


def main():
    cli, fixtures = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        shutil.copy(os.path.join(fixtures, "data", "200503.xml"), folder)
        shutil.copy(os.path.join(fixtures, "ical", "200602.xml"), folder)
        out = os.path.join(folder, "out.ics")
        subprocess.run([cli, "export", "200501", "200612", "--dir", folder, "--output", out], check=True)
        with open(out, "rb") as f:
            raw = f.read()
    calendar = Calendar.from_ical(raw)
    events = list(calendar.walk("VEVENT"))
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    check(str(calendar["VERSION"]) == "2.0", "VERSION 2.0")
    check(len(events) == 11, "11 events, got %d" % len(events))
    uids = [str(e["UID"]) for e in events]
    check(len(set(uids)) == len(uids), "unique UIDs")
    for e in events:
        check("DTSTAMP" in e and "DTSTART" in e, "DTSTAMP and DTSTART in %s" % e["UID"])
        start, end = e.decoded("DTSTART"), e.decoded("DTEND")
        check(end >= start, "DTEND not before DTSTART in %s" % e["UID"])
        if isinstance(start, datetime.datetime):
            check(start.tzinfo is None, "floating time in %s" % e["UID"])

    by_summary = {str(e.get("SUMMARY", "")): e for e in events}
    room = by_summary.get("room 3")
    check(room is not None, "the worked example's schedule")
    if room is not None:
        check(room.decoded("DTSTART") == datetime.datetime(2005, 3, 21, 10, 0), "room 3 starts 10:00")
        alarms = list(room.walk("VALARM"))
        check(len(alarms) == 1 and alarms[0].decoded("TRIGGER") == datetime.timedelta(minutes=-15),
              "room 3 alarm 15 minutes before")
        check(str(room["CATEGORIES"].to_ical(), "utf-8") == "meeting", "room 3 category")
    night = by_summary.get("夜勤")
    check(night is not None and night.decoded("DTEND") == datetime.datetime(2006, 2, 4, 1, 0),
          "a schedule past midnight ends the next day")
    memo = by_summary.get("資料を持参")
    check(memo is not None and memo.decoded("DTSTART") == datetime.date(2006, 2, 3)
          and str(memo["DESCRIPTION"]) == "資料を持参\n午後は外出", "the day memo as an all-day event")

    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("python3-icalendar read %d events as written" % len(events))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
