#pragma once
#include <array>
#include <string>

#include "core/calendar/date_info.hpp"

namespace pebble {

class HolidayCalendar;

// The layout of the month that the strip shows.
struct MonthCalendar {
    int year = 0;
    int month = 0;
    int day = 0;                              // only forms the day key
    Weekday firstWeekday = Weekday::kSunday;  // weekday of day 1
    std::string monthKey;
    std::string dayKey;
    MonthLengths monthLength = kCommonYearMonthLengths;
    std::array<int, 31> dayState{};  // index d-1; all 31 filled by the weekday rule

    int Length() const { return (month >= 1 && month <= 12) ? monthLength[static_cast<std::size_t>(month)] : 0; }
};

// Earliest and latest month the strip can reach.
inline constexpr int kFirstNavigableYear = 2000;
inline constexpr int kLastNavigableYear = 2038;

// Keys, first weekday, weekday states, February's length, then the holidays.
void SetUpMonth(MonthCalendar& cal, const HolidayCalendar& holidays);

// A month set up for the given date (the day only forms the day key).
MonthCalendar MonthAt(int year, int month, int day, const HolidayCalendar& holidays);

// kShownMonth stays on the shown month: it is set up again (holidays under
// another law) and its file read again.
enum MonthStep : int { kPreviousMonth = 0, kTodaysMonth = 1, kNextMonth = 2, kShownMonth = 3 };

// Moves the shown month within January 2000 .. December 2038 and sets it up
// again. At a limit nothing happens; kShownMonth (or any other value) only
// sets up.
// Returns true when the month was set up.
bool StepMonth(MonthCalendar& cal, const DateInfo& today, int direction, const HolidayCalendar& holidays);

}  // namespace pebble
