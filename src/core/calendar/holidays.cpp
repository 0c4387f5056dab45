#include "core/calendar/holidays.hpp"

#include "core/calendar/holidays_current.hpp"

namespace pebble {

namespace {

void SetState(MonthCalendar& cal, int day, int state) {
    if (day >= 1 && day <= 31) cal.dayState[static_cast<std::size_t>(day - 1)] = state;
}

// A holiday with a substitute: not a Sunday -> state 3; a Sunday -> the
// following day gets state 3.
void MarkFixed(MonthCalendar& cal, int day) {
    if (WeekdayOf(cal.year, cal.month, day) != Weekday::kSunday) {
        SetState(cal, day, kHoliday);
    } else {
        SetState(cal, day + 1, kHoliday);
    }
}

int SecondMonday(int w1) { return w1 <= 1 ? 9 - w1 : 16 - w1; }
int ThirdMonday(int w1) { return w1 <= 1 ? 16 - w1 : 23 - w1; }

// The name of a holiday of the fixed rules on whatever weekday it falls;
// empty for the days off that follow from other holidays.
std::string_view FixedNationalName(int year, int month, int day) {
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
    const int w1 = WeekdayNumber(WeekdayOf(year, month, 1));
    if (month == 1 && day == SecondMonday(w1)) return "成人の日";
    if (month == 7 && day == ThirdMonday(w1)) return "海の日";
    if (month == 9 && day == ThirdMonday(w1)) return "敬老の日";
    if (month == 10 && day == SecondMonday(w1)) return "体育の日";
    return {};
}

}  // namespace

int EquinoxDay(int year, Equinox which) {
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
    const int w1 = WeekdayNumber(cal.firstWeekday);
    switch (cal.month) {
    case 1:
        MarkFixed(cal, 1);
        SetState(cal, SecondMonday(w1), kHoliday);
        break;
    case 2: MarkFixed(cal, 11); break;
    case 3: MarkFixed(cal, EquinoxDay(cal.year, kVernal)); break;
    case 4: MarkFixed(cal, 29); break;
    case 5:
        for (int d : {3, 4}) {
            if (WeekdayOf(cal.year, 5, d) != Weekday::kSunday) SetState(cal, d, kHoliday);
        }
        MarkFixed(cal, 5);
        break;
    case 7: SetState(cal, ThirdMonday(w1), kHoliday); break;
    case 9:
        SetState(cal, ThirdMonday(w1), kHoliday);
        MarkFixed(cal, EquinoxDay(cal.year, kAutumnal));
        break;
    case 10: SetState(cal, SecondMonday(w1), kHoliday); break;
    case 11:
        MarkFixed(cal, 3);
        MarkFixed(cal, 23);
        break;
    case 12: MarkFixed(cal, 23); break;
    default: break;
    }
}

bool IsHolidayFixed(int year, int month, int day) {
    const Weekday w = WeekdayOf(year, month, day);
    const int md = month * 100 + day;
    const int vernal = 300 + EquinoxDay(year, kVernal);
    const int autumnal = 900 + EquinoxDay(year, kAutumnal);
    // One line per rule.
    // clang-format off
    switch (md) {
    case 101: case 211: case 429: case 503: case 504: case 505: case 1103: case 1123: case 1223:
        return w != Weekday::kSunday;
    case 102: case 212: case 430: case 506: case 1104: case 1124: case 1224:
        return w == Weekday::kMonday;
    default: break;
    }
    // clang-format on
    if (md == vernal || md == autumnal) return w != Weekday::kSunday;
    if (md == vernal + 1 || md == autumnal + 1) return WeekdayOf(year, month, day - 1) == Weekday::kSunday;
    if ((month == 1 || month == 10) && day >= 8 && day <= 14) return w == Weekday::kMonday;
    if ((month == 7 || month == 9) && day >= 15 && day <= 21) return w == Weekday::kMonday;
    return false;
}

bool IsDayOffFixed(int year, int month, int day) {
    if (WeekdayOf(year, month, day) != Weekday::kSunday) return IsHolidayFixed(year, month, day);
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

std::string_view HolidayNameFixed(const std::chrono::year_month_day& date) {
    if (!date.ok()) return {};
    const int year = static_cast<int>(date.year());
    const int month = static_cast<int>(static_cast<unsigned>(date.month()));
    const int day = static_cast<int>(static_cast<unsigned>(date.day()));
    if (!IsDayOffFixed(year, month, day)) return {};
    const std::string_view national = FixedNationalName(year, month, day);
    if (!national.empty()) return national;
    // A day off without a name of its own follows a Sunday holiday, or is 4 May.
    if (WeekdayOf(year, month, day - 1) == Weekday::kSunday) return kSubstituteHoliday;
    return kCitizensHoliday;
}

void HolidayCalendar::MarkHolidays(MonthCalendar& cal) const {
    if (law_ == HolidayLaw::Current) {
        MarkHolidaysCurrent(cal);
    } else {
        MarkHolidaysFixed(cal);
    }
}

bool HolidayCalendar::IsHoliday(int year, int month, int day) const {
    return law_ == HolidayLaw::Current ? IsHolidayCurrent(year, month, day) : IsHolidayFixed(year, month, day);
}

std::string_view HolidayCalendar::HolidayName(const std::chrono::year_month_day& date) const {
    return law_ == HolidayLaw::Current ? HolidayNameCurrent(date) : HolidayNameFixed(date);
}

bool HolidayCalendar::IsDayOff(int year, int month, int day) const {
    return law_ == HolidayLaw::Current ? IsDayOffCurrent(year, month, day) : IsDayOffFixed(year, month, day);
}

}  // namespace pebble
