#pragma once
// The midnight check of every alarm tick: only the day-of-month numbers are
// compared, so a sleep from the 15th of one month to the 15th of the next
// goes unnoticed until the number changes.
#include <optional>

#include "core/calendar/month_calendar.hpp"

namespace pebble {

// kTodaysMonth when the day number grew, kNextMonth when it fell (a new month
// began), nothing when it is the same.
inline std::optional<MonthStep> DayRollOver(int nowDay, int todayDay) {
    if (nowDay > todayDay) return kTodaysMonth;
    if (nowDay < todayDay) return kNextMonth;
    return std::nullopt;
}

}  // namespace pebble
