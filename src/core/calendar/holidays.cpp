/*
 * Implements the fixed rule set in two forms: one marks a whole MonthCalendar and one tests a
 * single date. HolidayCalendar routes each query, by law_ alone, to these or to the current-law
 * functions. Both forms rest on the same rules: set dates, the two equinoxes, second or third
 * Mondays, and a substitute on the Monday after a Sunday holiday. 3 and 4 May are off whenever
 * they are not Sundays.
 */
#include "core/calendar/holidays.hpp"

#include "core/calendar/holidays_current.hpp"

namespace pebble {

namespace {

void SetHoliday(MonthCalendar& cal, int day) {
    // Days outside 1..31 are dropped, so no rule can index past dayState.
    if (day >= 1 && day <= 31) cal.dayState[static_cast<std::size_t>(day - 1)] = DayState::kHoliday;
}

// A holiday with a substitute: not a Sunday -> a holiday; a Sunday -> the
// following day is one.
void MarkFixed(MonthCalendar& cal, int day) {
    if (WeekdayOf(DayOf(cal.month, day)) != Weekday::kSunday) {
        SetHoliday(cal, day);
    } else {
        // The Sunday keeps its own state; the following Monday becomes the holiday.
        SetHoliday(cal, day + 1);
    }
}

// The date's numbers, for the rules' arithmetic.
struct Numbers {
    int year;
    int month;
    int day;
};
Numbers NumbersOf(const Date& date) { return {Number(date.year()), Number(date.month()), Number(date.day())}; }

// w1 is the weekday of day 1, with 0 for Sunday. The first Monday is day 2 - w1 when day 1 is a
// Sunday or Monday, and 9 - w1 otherwise; adding 7 gives the second. Example: day 1 a Wednesday
// (3) gives 6, then 13.
int SecondMonday(int w1) { return w1 <= 1 ? 9 - w1 : 16 - w1; }
int ThirdMonday(int w1) { return w1 <= 1 ? 16 - w1 : 23 - w1; }

// The name of a holiday of the fixed rules on whatever weekday it falls;
// empty for the days off that follow from other holidays.
std::string_view FixedNationalName(const Date& date) {
    // month * 100 + day packs the date into one number, so 3 November is 1103.
    const auto [year, month, day] = NumbersOf(date);
    // One line per rule.
    // clang-format off
    switch (month * 100 + day) {
    case 101: return "元日";
    case 211: return "建国記念の日";
    case 429: return "みどりの日";
    case 503: return "憲法記念日";
    case 505: return "こどもの日";
    case 1103: return "文化の日";
    case 1123: return "勤労感謝の日";
    case 1223: return "天皇誕生日";
    default: break;
    }
    // clang-format on
    if (month == 3 && day == EquinoxDay(year, kVernal)) return "春分の日";
    if (month == 9 && day == EquinoxDay(year, kAutumnal)) return "秋分の日";
    const int w1 = WeekdayNumber(WeekdayOf(date.year() / date.month() / 1));
    if (month == 1 && day == SecondMonday(w1)) return "成人の日";
    if (month == 7 && day == ThirdMonday(w1)) return "海の日";
    if (month == 9 && day == ThirdMonday(w1)) return "敬老の日";
    if (month == 10 && day == SecondMonday(w1)) return "体育の日";
    // Reached by the substitute days and 4 May, which have no name of their own here.
    return {};
}

}  // namespace

int EquinoxDay(int year, Equinox which) {
    // Example for the 2005 vernal equinox: e = 25, q = 6, v = 6.05 + 20.8431 - 6 = 20.90, and the
    // cast gives 20 March.
    const int e = year - 1980;
    const int q = e / 4;
    double c = 0.0;
    if (which == kVernal) {
        c = year < 2100 ? 20.8431 : 21.851;
    } else {
        c = year < 2100 ? 23.2488 : 24.2488;
    }
    double v = 0.242194 * e;
    v += c;
    v -= q;
    return static_cast<int>(v);
}

void MarkHolidaysFixed(MonthCalendar& cal) {
    // Unlike the per-date form, this reads day 1's weekday from cal.firstWeekday rather than
    // computing it.
    const int w1 = WeekdayNumber(cal.firstWeekday);
    const int year = Number(cal.month.year());
    switch (Number(cal.month.month())) {
    case 1:
        MarkFixed(cal, 1);
        SetHoliday(cal, SecondMonday(w1));
        break;
    case 2: MarkFixed(cal, 11); break;
    case 3: MarkFixed(cal, EquinoxDay(year, kVernal)); break;
    case 4: MarkFixed(cal, 29); break;
    case 5:
        // A Sunday 3 May gets no substitute of its own, because 4 May (then a Monday) is already
        // off. MarkFixed moves a Sunday 5 May to 6 May.
        for (int d : {3, 4}) {
            if (WeekdayOf(DayOf(cal.month, d)) != Weekday::kSunday) SetHoliday(cal, d);
        }
        MarkFixed(cal, 5);
        break;
    case 7: SetHoliday(cal, ThirdMonday(w1)); break;
    case 9:
        SetHoliday(cal, ThirdMonday(w1));
        MarkFixed(cal, EquinoxDay(year, kAutumnal));
        break;
    case 10: SetHoliday(cal, SecondMonday(w1)); break;
    case 11:
        MarkFixed(cal, 3);
        MarkFixed(cal, 23);
        break;
    case 12: MarkFixed(cal, 23); break;
    default: break;
    }
}

bool IsHolidayFixed(const Date& date) {
    if (!date.ok()) return false;
    const auto [year, month, day] = NumbersOf(date);
    const Weekday w = WeekdayOf(date);
    const int md = month * 100 + day;
    const int vernal = 300 + EquinoxDay(year, kVernal);
    const int autumnal = 900 + EquinoxDay(year, kAutumnal);
    // One line per rule.
    // clang-format off
    switch (md) {
    case 101: case 211: case 429: case 503: case 504: case 505: case 1103: case 1123: case 1223:
        return w != Weekday::kSunday;
    // The day after a set-date holiday is off only as a Monday, that is, when the holiday itself
    // was a Sunday.
    case 102: case 212: case 430: case 506: case 1104: case 1124: case 1224:
        return w == Weekday::kMonday;
    default: break;
    }
    // clang-format on
    if (md == vernal || md == autumnal) return w != Weekday::kSunday;
    if (md == vernal + 1 || md == autumnal + 1) return WeekdayOf(DayOf(MonthOf(date), day - 1)) == Weekday::kSunday;
    // Days 8..14 hold the month's second Monday and days 15..21 its third.
    if ((month == 1 || month == 10) && day >= 8 && day <= 14) return w == Weekday::kMonday;
    if ((month == 7 || month == 9) && day >= 15 && day <= 21) return w == Weekday::kMonday;
    return false;
}

bool IsDayOffFixed(const Date& date) {
    if (!date.ok()) return false;
    // On a Sunday only holidays that can fall there count. Substitutes and Monday rules never land
    // on a Sunday.
    if (WeekdayOf(date) != Weekday::kSunday) return IsHolidayFixed(date);
    const auto [year, month, day] = NumbersOf(date);
    // 4 May is only a day off between two holidays, never as a Sunday.
    // One line per rule.
    // clang-format off
    switch (month * 100 + day) {
    case 101: case 211: case 429: case 503: case 505: case 1103: case 1123: case 1223: return true;
    default: break;
    }
    // clang-format on
    return (month == 3 && day == EquinoxDay(year, kVernal)) || (month == 9 && day == EquinoxDay(year, kAutumnal));
}

std::string_view HolidayNameFixed(const Date& date) {
    if (!IsDayOffFixed(date)) return {};
    const std::string_view national = FixedNationalName(date);
    if (!national.empty()) return national;
    // A day off without a name of its own follows a Sunday holiday, or is 4 May.
    if (WeekdayOf(DayOf(MonthOf(date), Number(date.day()) - 1)) == Weekday::kSunday) return kSubstituteHoliday;
    return kCitizensHoliday;
}

void HolidayCalendar::MarkHolidays(MonthCalendar& cal) const {
    if (law_ == HolidayLaw::Current) {
        MarkHolidaysCurrent(cal);
    } else {
        MarkHolidaysFixed(cal);
    }
}

bool HolidayCalendar::IsHoliday(const Date& date) const {
    return law_ == HolidayLaw::Current ? IsHolidayCurrent(date) : IsHolidayFixed(date);
}

std::string_view HolidayCalendar::HolidayName(const Date& date) const {
    return law_ == HolidayLaw::Current ? HolidayNameCurrent(date) : HolidayNameFixed(date);
}

bool HolidayCalendar::IsDayOff(const Date& date) const {
    return law_ == HolidayLaw::Current ? IsDayOffCurrent(date) : IsDayOffFixed(date);
}

// The holiday flag comes from IsHoliday, so a holiday on a Sunday gives holiday false under either
// law.
DateInfo HolidayCalendar::Describe(const Date& date) const { return {date, WeekdayOf(date), IsHoliday(date)}; }

}  // namespace pebble
