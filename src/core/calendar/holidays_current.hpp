#pragma once
// Japanese public holidays as the law stands, with its whole history: every
// amendment since the law took effect on 20 July 1948, applied to the years
// it governs. Future years follow the present rules and the equinox formula.
#include <chrono>
#include <string_view>

#include "core/calendar/date.hpp"
#include "core/calendar/month_calendar.hpp"

namespace pebble {

// Sets DayState::kHoliday for the month's holidays that are not Sundays.
void MarkHolidaysCurrent(MonthCalendar& cal);

// True when the date would have DayState::kHoliday in its month: a national holiday,
// substitute holiday or citizens' holiday that is not a Sunday.
bool IsHolidayCurrent(const Date& date);

// True for every day off the law names, a holiday on a Sunday included, as
// the official list of holidays gives them.
bool IsDayOffCurrent(const Date& date);

// The name of every day off: the law's name, "振替休日" or "国民の休日";
// empty on other days.
std::string_view HolidayNameCurrent(const Date& date);

}  // namespace pebble
