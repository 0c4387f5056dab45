/*
 * Works on a date given as separate year, month and day numbers. It builds the date's keys, gets
 * its weekday by normalising the month and counting days, and fills a DateInfo's derived fields
 * through CompleteDate. DateAt and ReadToday both end with CompleteDate.
 */
#include "core/calendar/date_info.hpp"

#include <cstdio>

#include "core/calendar/holidays.hpp"

namespace pebble {

std::string MonthKey(int year, int month) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
    return buf;
}

std::string DayKey(int year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
    return buf;
}

int MonthLength(int year, int month) {
    // Indexed by the month number from 1. A month outside 1..12 gives 0 without reading the table.
    return (month >= 1 && month <= 12) ? MonthLengthsOf(year)[static_cast<std::size_t>(month)] : 0;
}

std::string_view WeekdayName(Weekday weekday) {
    static constexpr std::array<std::string_view, 7> kNames{"日", "月", "火", "水", "木", "金", "土"};
    return kNames[static_cast<std::size_t>(WeekdayNumber(weekday))];
}

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (Hinnant's algorithm).
long long DaysFromCivil(long long y, long long m, long long d) {
    // Counting January and February as months of the previous year puts the leap day at the end of
    // the counted year.
    y -= m <= 2;
    // Floors the division for negative years, so years before 0 fall into the right 400-year era.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}
}  // namespace

Weekday WeekdayOf(int year, int month, int day) {
    // Normalise the month first, then count days from day 1 of it.
    long long y = year;
    long long m = month - 1;
    // Floor division of the zero-based month. Month 13 gives m = 12, which is one year on and
    // January. Month 0 gives m = -1 and (-1-11)/12 = -1, which is one year back and December (m =
    // 11).
    y += m >= 0 ? m / 12 : (m - 11) / 12;
    m = ((m % 12) + 12) % 12;
    // Day counts before 1970 are negative and % 7 keeps their sign, so the return adds 7 before
    // the final % 7.
    const long long days = DaysFromCivil(y, m + 1, 1) + (static_cast<long long>(day) - 1);
    // 1970-01-01 was a Thursday (4).
    return static_cast<Weekday>(((days % 7) + 7 + 4) % 7);
}

void CompleteDate(DateInfo& date, const HolidayCalendar& holidays) {
    date.weekday = WeekdayOf(date.year, date.month, date.day);
    date.monthKey = MonthKey(date.year, date.month);
    date.dayKey = DayKey(date.year, date.month, date.day);
    date.holiday = holidays.IsHoliday(date);
}

DateInfo DateAt(int year, int month, int day, const HolidayCalendar& holidays) {
    DateInfo date;
    date.year = year;
    date.month = month;
    date.day = day;
    CompleteDate(date, holidays);
    return date;
}

void ReadToday(const Clock& clock, DateInfo& today, const WarningSink& warn, const HolidayCalendar& holidays) {
    const auto now = clock.Now();
    if (!now) {
        // The sink is optional. On failure, today keeps all its previous fields.
        if (warn) warn(kWeekdayWarning);
        return;
    }
    today.year = now->year;
    today.month = now->month;
    today.day = now->day;
    CompleteDate(today, holidays);
}

}  // namespace pebble
