#pragma once
// A day with what the calendar says of it. The holiday calendar fills it in
// (HolidayCalendar::Describe); dates themselves know nothing of holidays.
#include "core/calendar/date.hpp"

namespace pebble {

// Kind of a day as the strip colours it; the command line prints the number.
enum class DayState : int {
    kWeekday = 0,
    kSaturday = 1,
    kSunday = 2,   // also a Sunday on which a holiday falls
    kHoliday = 3,  // a holiday from Monday to Saturday, substitute days included
};

struct DateInfo {
    Date date{};
    Weekday weekday = Weekday::kSunday;
    bool holiday = false;  // a holiday from Monday to Saturday

    bool operator==(const DateInfo&) const = default;
};

}  // namespace pebble
