#include "core/calendar/holidays_current.hpp"

#include <chrono>

#include "core/calendar/holidays.hpp"

namespace pebble {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr year_month_day Ymd(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

constexpr year_month_day kLawStart = Ymd(1948, 7, 20);
constexpr year_month_day kSubstituteStart = Ymd(1973, 4, 12);  // a Sunday holiday gives a day off
constexpr year_month_day kCitizensStart = Ymd(1985, 12, 27);   // a day between two holidays is off
constexpr int kOpen = 9999;

enum class Kind { Date, NthMonday, Vernal, Autumnal };

// A holiday of the law for the years first..last. The law's start date
// cuts off the first half of 1948.
struct Rule {
    unsigned month;
    Kind kind;
    unsigned n;  // day of month, or which Monday
    int first;
    int last;
};

constexpr Rule kRules[] = {
    {1, Kind::Date, 1, 1948, kOpen},        // New Year's Day
    {1, Kind::Date, 15, 1948, 1999},        // Coming of Age Day ...
    {1, Kind::NthMonday, 2, 2000, kOpen},   // ... moved to a Monday
    {2, Kind::Date, 11, 1967, kOpen},       // National Foundation Day
    {2, Kind::Date, 23, 2020, kOpen},       // Emperor's Birthday (Reiwa)
    {3, Kind::Vernal, 0, 1948, kOpen},      // Vernal Equinox Day
    {4, Kind::Date, 29, 1948, kOpen},       // Emperor's Birthday, Greenery Day, Showa Day
    {5, Kind::Date, 3, 1948, kOpen},        // Constitution Day
    {5, Kind::Date, 4, 2007, kOpen},        // Greenery Day
    {5, Kind::Date, 5, 1948, kOpen},        // Children's Day
    {7, Kind::Date, 20, 1996, 2002},        // Marine Day ...
    {7, Kind::NthMonday, 3, 2003, kOpen},   // ... moved to a Monday
    {8, Kind::Date, 11, 2016, kOpen},       // Mountain Day
    {9, Kind::Date, 15, 1966, 2002},        // Respect for the Aged Day ...
    {9, Kind::NthMonday, 3, 2003, kOpen},   // ... moved to a Monday
    {9, Kind::Autumnal, 0, 1948, kOpen},    // Autumnal Equinox Day
    {10, Kind::Date, 10, 1966, 1999},       // Health and Sports Day ...
    {10, Kind::NthMonday, 2, 2000, kOpen},  // ... moved to a Monday
    {11, Kind::Date, 3, 1948, kOpen},       // Culture Day
    {11, Kind::Date, 23, 1948, kOpen},      // Labour Thanksgiving Day
    {12, Kind::Date, 23, 1989, 2018},       // Emperor's Birthday (Heisei)
};

// Days that special laws made or unmade national holidays.
struct Dated {
    year_month_day date;
    bool holiday;
};

constexpr Dated kDated[] = {
    {Ymd(1959, 4, 10), true},   // the Crown Prince's wedding
    {Ymd(1989, 2, 24), true},   // the Showa Emperor's funeral
    {Ymd(1990, 11, 12), true},  // enthronement ceremony
    {Ymd(1993, 6, 9), true},    // the Crown Prince's wedding
    {Ymd(2019, 5, 1), true},    // accession day
    {Ymd(2019, 10, 22), true},  // enthronement ceremony
    // The Olympic Games moved Marine, Sports and Mountain Day in 2020 and 2021.
    {Ymd(2020, 7, 20), false},
    {Ymd(2020, 7, 23), true},
    {Ymd(2020, 7, 24), true},
    {Ymd(2020, 8, 10), true},
    {Ymd(2020, 8, 11), false},
    {Ymd(2020, 10, 12), false},
    {Ymd(2021, 7, 19), false},
    {Ymd(2021, 7, 22), true},
    {Ymd(2021, 7, 23), true},
    {Ymd(2021, 8, 8), true},
    {Ymd(2021, 8, 11), false},
    {Ymd(2021, 10, 11), false},
};

// The equinox formula's constants before 1980 differ from those used by
// the fixed rule set; from 1980 on they are the same.
int LawEquinoxDay(int year, Equinox which) {
    if (year >= 1980) return EquinoxDay(year, which);
    double v = 0.242194 * (year - 1980);
    v += which == kVernal ? 20.8357 : 23.2588;
    // Whole four-year steps, cut toward zero as the formula counts them.
    v -= static_cast<double>((year - 1983) / 4);  // NOLINT(bugprone-integer-division)
    return static_cast<int>(v);
}

unsigned NthMonday(const year_month_day& date, unsigned n) {
    const std::chrono::year_month_weekday first{date.year(), date.month(), std::chrono::Monday[n]};
    return static_cast<unsigned>(year_month_day{first}.day());
}

bool RuleHolds(const Rule& rule, const year_month_day& date) {
    const int y = static_cast<int>(date.year());
    if (static_cast<unsigned>(date.month()) != rule.month || y < rule.first || y > rule.last) return false;
    const auto d = static_cast<unsigned>(date.day());
    switch (rule.kind) {
    case Kind::Date: return d == rule.n;
    case Kind::NthMonday: return d == NthMonday(date, rule.n);
    case Kind::Vernal: return d == static_cast<unsigned>(LawEquinoxDay(y, kVernal));
    case Kind::Autumnal: return d == static_cast<unsigned>(LawEquinoxDay(y, kAutumnal));
    }
    return false;
}

// A national holiday by name, on whatever weekday it falls.
bool IsNational(const year_month_day& date) {
    if (date < kLawStart) return false;
    for (const Dated& dated : kDated) {
        if (dated.date == date) return dated.holiday;
    }
    for (const Rule& rule : kRules) {
        if (RuleHolds(rule, date)) return true;
    }
    return false;
}

bool IsSunday(sys_days day) { return std::chrono::weekday{day} == std::chrono::Sunday; }

// The first day after a Sunday holiday that is no national holiday itself.
bool IsSubstitute(sys_days day) {
    for (sys_days d = day - days{1}; IsNational(d); d -= days{1}) {
        if (IsSunday(d)) return d >= sys_days{kSubstituteStart};
    }
    return false;
}

}  // namespace

bool IsHolidayCurrent(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    const year_month_day date = Ymd(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    if (!date.ok()) return false;
    const sys_days d{date};
    if (IsSunday(d)) return false;
    if (IsNational(date) || IsSubstitute(d)) return true;
    return date >= kCitizensStart && IsNational(d - days{1}) && IsNational(d + days{1});
}

bool IsDayOffCurrent(int year, int month, int day) {
    if (month < 1 || month > 12 || day < 1) return false;
    const year_month_day date = Ymd(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    if (!date.ok()) return false;
    return IsSunday(sys_days{date}) ? IsNational(date) : IsHolidayCurrent(year, month, day);
}

void MarkHolidaysCurrent(MonthCalendar& cal) {
    const int length = MonthLength(cal.year, cal.month);
    for (int d = 1; d <= length; ++d) {
        if (IsHolidayCurrent(cal.year, cal.month, d)) cal.dayState[static_cast<std::size_t>(d - 1)] = kHoliday;
    }
}

}  // namespace pebble
