#!/usr/bin/python3
"""Checks the lunisolar table against a second ephemeris (PyEphem, Debian's
python3-ephem: Moshier's lunar theory and its own solar series).

    lunisolar_table_gen --list > events.txt
    tools/lunisolar/crosscheck.py events.txt

Each event is recomputed with PyEphem; its universal time is moved onto the
table's delta T (Espenak-Meeus) so that only the astronomy is compared.
Prints the events that differ by more than LIMIT seconds, and those whose
JST date differs, then a count; exits 1 when any date differs.
"""
import math
import sys

import ephem

LIMIT = 30.0


def delta_t(jd_ut):
    """Espenak-Meeus delta T, seconds; the generator's model."""
    y = 2000.0 + (jd_ut - 2451545.0) / 365.25
    if y < 1961:
        t = y - 1950
        return 29.07 + 0.407 * t - t * t / 233 + t ** 3 / 2547
    if y < 1986:
        t = y - 1975
        return 45.45 + 1.067 * t - t * t / 260 - t ** 3 / 718
    if y < 2005:
        t = y - 2000
        return (63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t ** 3
                + 0.000651814 * t ** 4 + 0.00002373599 * t ** 5)
    if y < 2050:
        t = y - 2000
        return 62.92 + 0.32217 * t + 0.005589 * t * t
    u = (y - 1820) / 100
    return -20 + 32 * u * u - 0.5628 * (2150 - y)


DUBLIN = 2415020.0  # ephem.Date counts days from this Julian day


def on_table_delta_t(date):
    """PyEphem's instant moved from its delta T onto the table's."""
    jd = float(date) + DUBLIN
    return jd + (ephem.delta_t(date) - delta_t(jd)) / 86400.0


def sun_longitude(date):
    sun = ephem.Sun(date)
    equ = ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=date)
    return math.degrees(ephem.Ecliptic(equ, epoch=date).lon)


def term_instant(degrees, near):
    t = ephem.Date(near)
    for _ in range(30):
        diff = (sun_longitude(t) - degrees + 180.0) % 360.0 - 180.0
        t = ephem.Date(t - diff / 0.9856)
        if abs(diff) < 1e-7:
            break
    return t


def jst_date(jd_ut):
    return ephem.Date(jd_ut - DUBLIN + 9 * ephem.hour).tuple()[:3]


def main(path):
    wide, dates, count = 0, 0, 0
    for line in open(path):
        kind, degrees, day, clock = line.split()
        degrees = int(degrees)
        y, m, d = map(int, day.split("-"))
        hh, mm, ss = clock.split(":")
        jd = float(ephem.Date((y, m, d, int(hh), int(mm), float(ss))) - 9 * ephem.hour) + DUBLIN
        near = ephem.Date(jd - DUBLIN - 1)
        other = ephem.next_new_moon(near) if kind == "moon" else term_instant(degrees, jd - DUBLIN)
        jd2 = on_table_delta_t(other)
        diff = (jd2 - jd) * 86400.0
        count += 1
        if abs(diff) > LIMIT:
            wide += 1
            print(f"{kind} {degrees} {day} {clock} differs by {diff:.1f} s")
        if jst_date(jd2) != (y, m, d):
            dates += 1
            print(f"{kind} {degrees} {day} {clock} falls on {jst_date(jd2)} by the second method")
    print(f"{count} events, {wide} beyond {LIMIT:.0f} s, {dates} on another date")
    return 1 if dates else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
