#pragma once
#include <array>
#include <string>
#include <string_view>

#include "core/calendar/clock.hpp"
#include "core/calendar/warning.hpp"

namespace pebble {

class HolidayCalendar;

// Kind of a day as the strip colours it.
enum DayState : int {
    kWeekday = 0,
    kSaturday = 1,
    kSunday = 2,   // also a Sunday on which a holiday falls
    kHoliday = 3,  // a holiday from Monday to Saturday, substitute days included
};

// The files store a weekday as its number (weekPoint).
enum class Weekday : int { kSunday = 0, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };

constexpr int WeekdayNumber(Weekday weekday) { return static_cast<int>(weekday); }

// The weekday `days` after `from` (before it when negative).
constexpr Weekday WeekdayAfter(Weekday from, int days) {
    return static_cast<Weekday>(((WeekdayNumber(from) + days) % 7 + 7) % 7);
}

// One calendar date with its text keys; copied by value.
struct DateInfo {
    int year = 0;
    int month = 0;
    int day = 0;
    Weekday weekday = Weekday::kSunday;
    std::string monthKey;  // "%04d%02d"
    std::string dayKey;    // "%04d%02d%02d"
    int holiday = 0;       // 1 when the holiday calendar says so

    bool operator==(const DateInfo&) const = default;
};

std::string MonthKey(int year, int month);
std::string DayKey(int year, int month, int day);

constexpr bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Days of each month, indexed by month 1..12 (index 0 is unused).
using MonthLengths = std::array<int, 13>;
inline constexpr MonthLengths kCommonYearMonthLengths{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr MonthLengths MonthLengthsOf(int year) {
    MonthLengths lengths = kCommonYearMonthLengths;
    if (IsLeapYear(year)) lengths[2] = 29;
    return lengths;
}

// 0 for a month outside 1..12.
int MonthLength(int year, int month);

// "日" .. "土" (UTF-8).
std::string_view WeekdayName(Weekday weekday);

// Weekday of a date by Gregorian arithmetic; out-of-range months and days
// are normalised as the C library's mktime would. Never fails.
Weekday WeekdayOf(int year, int month, int day);

// Fills today's record from the clock. A clock that cannot give the local time
// shows the weekday warning and leaves the record unchanged.
void ReadToday(const Clock& clock, DateInfo& today, const WarningSink& warn, const HolidayCalendar& holidays);

// Sets weekday, keys and holiday flag of a date from its year, month and day.
void CompleteDate(DateInfo& date, const HolidayCalendar& holidays);

// A completed record of a date.
DateInfo DateAt(int year, int month, int day, const HolidayCalendar& holidays);

}  // namespace pebble
