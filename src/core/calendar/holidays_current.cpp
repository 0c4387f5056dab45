#include "core/calendar/holidays_current.hpp"

#include <chrono>
#include <string_view>

#include "core/calendar/holidays.hpp"

namespace pebble {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr year_month_day kLawStart = std::chrono::year{1948} / 7 / 20;
constexpr year_month_day kSubstituteStart = std::chrono::year{1973} / 4 / 12;  // a Sunday holiday gives a day off
constexpr year_month_day kCitizensStart = std::chrono::year{1985} / 12 / 27;   // a day between two holidays is off
constexpr int kOpen = 9999;

enum class Kind { Date, NthMonday, Vernal, Autumnal };

// A holiday of the law for the years first..last, with the name the law
// gives it then. The law's start date cuts off the first half of 1948.
struct Rule {
    unsigned month;
    Kind kind;
    unsigned n;  // day of month, or which Monday
    int first;
    int last;
    std::string_view name;
};

constexpr Rule kRules[] = {
    {1, Kind::Date, 1, 1948, kOpen, "元日"},
    {1, Kind::Date, 15, 1948, 1999, "成人の日"},
    {1, Kind::NthMonday, 2, 2000, kOpen, "成人の日"},
    {2, Kind::Date, 11, 1967, kOpen, "建国記念の日"},
    {2, Kind::Date, 23, 2020, kOpen, "天皇誕生日"},
    {3, Kind::Vernal, 0, 1948, kOpen, "春分の日"},
    {4, Kind::Date, 29, 1948, 1988, "天皇誕生日"},
    {4, Kind::Date, 29, 1989, 2006, "みどりの日"},
    {4, Kind::Date, 29, 2007, kOpen, "昭和の日"},
    {5, Kind::Date, 3, 1948, kOpen, "憲法記念日"},
    {5, Kind::Date, 4, 2007, kOpen, "みどりの日"},
    {5, Kind::Date, 5, 1948, kOpen, "こどもの日"},
    {7, Kind::Date, 20, 1996, 2002, "海の日"},
    {7, Kind::NthMonday, 3, 2003, kOpen, "海の日"},
    {8, Kind::Date, 11, 2016, kOpen, "山の日"},
    {9, Kind::Date, 15, 1966, 2002, "敬老の日"},
    {9, Kind::NthMonday, 3, 2003, kOpen, "敬老の日"},
    {9, Kind::Autumnal, 0, 1948, kOpen, "秋分の日"},
    {10, Kind::Date, 10, 1966, 1999, "体育の日"},
    {10, Kind::NthMonday, 2, 2000, 2019, "体育の日"},
    {10, Kind::NthMonday, 2, 2020, kOpen, "スポーツの日"},
    {11, Kind::Date, 3, 1948, kOpen, "文化の日"},
    {11, Kind::Date, 23, 1948, kOpen, "勤労感謝の日"},
    {12, Kind::Date, 23, 1989, 2018, "天皇誕生日"},
};

// Days that special laws made holidays (with their names) or unmade (an
// empty name).
struct Dated {
    year_month_day date;
    std::string_view name;
};

constexpr Dated kDated[] = {
    {std::chrono::year{1959} / 4 / 10, "結婚の儀"},  // the Crown Prince's wedding
    {std::chrono::year{1989} / 2 / 24, "大喪の礼"},  // the Showa Emperor's funeral
    {std::chrono::year{1990} / 11 / 12, "即位礼正殿の儀"},
    {std::chrono::year{1993} / 6 / 9, "結婚の儀"},  // the Crown Prince's wedding
    {std::chrono::year{2019} / 5 / 1, "天皇の即位の日"},
    {std::chrono::year{2019} / 10 / 22, "即位礼正殿の儀"},
    // The Olympic Games moved Marine, Sports and Mountain Day in 2020 and 2021.
    {std::chrono::year{2020} / 7 / 20, ""},
    {std::chrono::year{2020} / 7 / 23, "海の日"},
    {std::chrono::year{2020} / 7 / 24, "スポーツの日"},
    {std::chrono::year{2020} / 8 / 10, "山の日"},
    {std::chrono::year{2020} / 8 / 11, ""},
    {std::chrono::year{2020} / 10 / 12, ""},
    {std::chrono::year{2021} / 7 / 19, ""},
    {std::chrono::year{2021} / 7 / 22, "海の日"},
    {std::chrono::year{2021} / 7 / 23, "スポーツの日"},
    {std::chrono::year{2021} / 8 / 8, "山の日"},
    {std::chrono::year{2021} / 8 / 11, ""},
    {std::chrono::year{2021} / 10 / 11, ""},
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

// The name of a national holiday, on whatever weekday it falls; empty on
// other days.
std::string_view NationalName(const year_month_day& date) {
    if (date < kLawStart) return {};
    for (const Dated& dated : kDated) {
        if (dated.date == date) return dated.name;
    }
    for (const Rule& rule : kRules) {
        if (RuleHolds(rule, date)) return rule.name;
    }
    return {};
}

bool IsNational(const year_month_day& date) { return !NationalName(date).empty(); }

bool IsSunday(sys_days day) { return std::chrono::weekday{day} == std::chrono::Sunday; }

// The first day after a Sunday holiday that is no national holiday itself.
bool IsSubstitute(sys_days day) {
    for (sys_days d = day - days{1}; IsNational(d); d -= days{1}) {
        if (IsSunday(d)) return d >= sys_days{kSubstituteStart};
    }
    return false;
}

}  // namespace

std::string_view HolidayNameCurrent(const year_month_day& date) {
    if (!date.ok()) return {};
    const std::string_view national = NationalName(date);
    if (!national.empty()) return national;
    const sys_days d{date};
    if (IsSunday(d)) return {};
    if (IsSubstitute(d)) return kSubstituteHoliday;
    if (date >= kCitizensStart && IsNational(d - days{1}) && IsNational(d + days{1})) return kCitizensHoliday;
    return {};
}

bool IsHolidayCurrent(const Date& date) { return !HolidayNameCurrent(date).empty() && !IsSunday(sys_days{date}); }

bool IsDayOffCurrent(const Date& date) { return !HolidayNameCurrent(date).empty(); }

void MarkHolidaysCurrent(MonthCalendar& cal) {
    const int length = cal.Length();
    for (int d = 1; d <= length; ++d) {
        if (IsHolidayCurrent(DayOf(cal.month, d))) cal.dayState[static_cast<std::size_t>(d - 1)] = DayState::kHoliday;
    }
}

}  // namespace pebble
