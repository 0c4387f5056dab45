#pragma once
#include <array>

#include "core/calendar/date_info.hpp"

namespace pebble {

class HolidayCalendar;

// The layout of the month that the strip shows.
struct MonthCalendar {
    YearMonth month{};
    Weekday firstWeekday = Weekday::kSunday;  // weekday of day 1
    std::array<DayState, 31> dayState{};      // index d-1; all 31 filled by the weekday rule

    int Length() const { return MonthLength(month); }
    // The state of day `day` (1..31).
    DayState StateOf(int day) const { return dayState[static_cast<std::size_t>(day - 1)]; }
};

// Earliest and latest month the strip can reach.
inline constexpr std::chrono::year kFirstNavigableYear{2000};
inline constexpr std::chrono::year kLastNavigableYear{2038};

// First weekday, weekday states, then the holidays.
MonthCalendar MonthAt(const YearMonth& month, const HolidayCalendar& holidays);

// kShown stays on the shown month: it is set up again (holidays under
// another law) and its file read again.
enum class MonthStep : int { kPrevious, kTodays, kNext, kShown };

// Moves the shown month within January 2000 .. December 2038 and sets it up
// again. At a limit nothing happens; kShown only sets up.
// Returns true when the month was set up.
bool StepMonth(MonthCalendar& cal, const Date& today, MonthStep step, const HolidayCalendar& holidays);

}  // namespace pebble
