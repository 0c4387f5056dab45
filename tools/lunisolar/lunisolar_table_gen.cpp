// Writes src/core/calendar/lunisolar_table.inc: the instants of the new
// moons and of the 24 solar terms from 1953 to early 2102, in minutes since
// 1953-01-01 00:00 JST, so that the bar reads the old calendar from a table
// instead of computing an ephemeris.
//
//   tools/lunisolar/generate.sh            (rewrites the table)
//   lunisolar_table_gen --list             (every event to the second, JST)
//
// The Sun is VSOP87 and the Moon ELP 2000-82B, both complete, as libnova
// evaluates them (referred to the ecliptic of J2000); they are precessed to
// the ecliptic of date, then nutation, the Sun's aberration and the Moon's
// light time make them apparent. Terrestrial time is turned into universal
// time by the Espenak-Meeus polynomials for delta T. Events are a few
// seconds from the published ones; a different delta T model moves some
// events by up to a minute, which matters only for the few that fall that
// close to midnight.
#include <libnova/libnova.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr double kJ2000 = 2451545.0;
constexpr double kArcsec = 1.0 / 3600.0;
constexpr double kDeg = M_PI / 180.0;
constexpr double kLightKmPerDay = 299792.458 * 86400.0;
// 1953-01-01 00:00 JST as a Julian day in universal time.
constexpr double kEpochUt = 2434378.5 - 9.0 / 24.0;
constexpr double kEndUt = 2488800.5;  // early 2102

double Wrap180(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d <= -180.0) d += 360.0;
    return d;
}

// Delta T (TT - UT, seconds) by the Espenak-Meeus polynomials, 1941-2150.
double DeltaT(double jdUt) {
    const double y = 2000.0 + (jdUt - kJ2000) / 365.25;
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

// Ecliptic coordinates of J2000 to the mean ecliptic and equinox of date
// (rigorous precession of ecliptic coordinates from J2000).
void PrecessFromJ2000(double jde, double& lng, double& lat) {
    const double t = (jde - kJ2000) / 36525.0;
    const double eta = (47.0029 * t - 0.03302 * t * t + 0.000060 * t * t * t) * kArcsec * kDeg;
    const double pi = (174.876384 + (-869.8089 * t + 0.03536 * t * t) * kArcsec) * kDeg;
    const double p = (5029.0966 * t + 1.11113 * t * t - 0.0000006 * t * t * t) * kArcsec * kDeg;
    const double l0 = lng * kDeg;
    const double b0 = lat * kDeg;
    const double a = std::cos(eta) * std::cos(b0) * std::sin(pi - l0) - std::sin(eta) * std::sin(b0);
    const double b = std::cos(b0) * std::cos(pi - l0);
    const double c = std::cos(eta) * std::sin(b0) + std::sin(eta) * std::cos(b0) * std::sin(pi - l0);
    lng = (p + pi - std::atan2(a, b)) / kDeg;
    lat = std::asin(c) / kDeg;
}

double Nutation(double jde) {
    ln_nutation n{};
    ln_get_nutation(jde, &n);
    return n.longitude;
}

// Apparent geocentric longitude of the Sun, degrees.
double SunLongitude(double jde) {
    ln_helio_posn sun{};
    ln_get_solar_geom_coords(jde, &sun);
    double lng = sun.L;
    double lat = sun.B;
    PrecessFromJ2000(jde, lng, lat);
    return lng + Nutation(jde) - 20.4898 * kArcsec / sun.R;
}

// Apparent geocentric longitude of the Moon, degrees.
double MoonLongitude(double jde) {
    ln_rect_posn r{};
    ln_get_lunar_geo_posn(jde, &r, 0.0);
    const double lightTime = std::sqrt(r.X * r.X + r.Y * r.Y + r.Z * r.Z) / kLightKmPerDay;
    ln_get_lunar_geo_posn(jde - lightTime, &r, 0.0);
    double lng = std::atan2(r.Y, r.X) / kDeg;
    double lat = std::atan2(r.Z, std::sqrt(r.X * r.X + r.Y * r.Y)) / kDeg;
    PrecessFromJ2000(jde, lng, lat);
    return lng + Nutation(jde);
}

// The instant (TT) near `guess` at which f vanishes, f changing by about
// `rate` degrees a day.
template <class F>
double Solve(F f, double guess, double rate) {
    double t = guess;
    for (int i = 0; i < 50; ++i) {
        const double step = f(t) / rate;
        t -= step;
        if (std::fabs(step) < 1e-8) break;
    }
    return t;
}

double TtToUt(double jde) {
    double ut = jde;
    for (int i = 0; i < 3; ++i) ut = jde - DeltaT(ut) / 86400.0;
    return ut;
}

double UtToTt(double ut) { return ut + DeltaT(ut) / 86400.0; }

struct Event {
    double ut;
    int degrees;  // solar longitude of a term; -1 for a new moon
};

std::vector<Event> NewMoons() {
    std::vector<Event> events;
    // Mean new moons step the search; the true one lies within a day of each.
    const double k0 = std::floor((kEpochUt - 2451550.09766) / 29.530588861);
    for (double k = k0;; k += 1) {
        const double guess = 2451550.09766 + 29.530588861 * k;
        const double tt = Solve([](double t) { return Wrap180(MoonLongitude(t) - SunLongitude(t)); }, guess, 12.19);
        const double ut = TtToUt(tt);
        if (ut >= kEndUt) break;
        if (ut >= kEpochUt) events.push_back({ut, -1});
    }
    return events;
}

std::vector<Event> SolarTerms() {
    std::vector<Event> events;
    double t = UtToTt(kEpochUt);
    int target = (static_cast<int>(std::floor(SunLongitude(t) / 15.0)) + 1) * 15 % 360;
    for (;;) {
        const double goal = target;
        const double tt = Solve([goal](double x) { return Wrap180(SunLongitude(x) - goal); }, t, 0.9856);
        const double ut = TtToUt(tt);
        if (ut >= kEndUt) break;
        events.push_back({ut, target});
        t = tt + 15.2;
        target = (target + 15) % 360;
    }
    return events;
}

long MinuteOf(double ut) { return static_cast<long>(std::floor((ut - kEpochUt) * 1440.0 + 1e-9)); }

void WriteList(const char* name, const std::vector<Event>& events) {
    for (const Event& e : events) {
        ln_date d{};
        ln_get_date(e.ut + 9.0 / 24.0, &d);
        std::printf("%s %d %04d-%02d-%02d %02d:%02d:%06.3f\n", name, e.degrees, d.years, d.months, d.days, d.hours,
                    d.minutes, d.seconds);
    }
}

void WriteArray(std::FILE* out, const char* name, const std::vector<Event>& events) {
    std::fprintf(out, "inline constexpr std::int32_t %s[] = {", name);
    for (std::size_t i = 0; i < events.size(); ++i) {
        std::fprintf(out, "%s%ld,", i % 10 == 0 ? "\n    " : " ", MinuteOf(events[i].ut));
    }
    std::fprintf(out, "\n};\n");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<Event> moons = NewMoons();
    const std::vector<Event> terms = SolarTerms();
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        WriteList("moon", moons);
        WriteList("term", terms);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: lunisolar_table_gen OUTPUT | --list\n");
        return 2;
    }
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out,
                 "// Generated by tools/lunisolar/generate.sh from VSOP87 and ELP 2000-82B with\n"
                 "// Espenak-Meeus delta T; do not edit. Minutes since 1953-01-01 00:00 JST,\n"
                 "// the minute in which each event falls.\n"
                 "inline constexpr int kFirstTermDegrees = %d;\n",
                 terms.front().degrees);
    WriteArray(out, "kNewMoonMinutes", moons);
    WriteArray(out, "kSolarTermMinutes", terms);
    return std::fclose(out) == 0 ? 0 : 1;
}
