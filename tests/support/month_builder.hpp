#pragma once
// Month schedules for tests, with records as the editor keeps them.
#include <string>

#include "core/calendar/date_info.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble::test {

// The day's record, its day number and weekday filled in from the date.
inline DayRecord& AddDay(MonthSchedule& schedule, int year, int month, int day,
                         const std::string& buttonName = "normal", const std::string& fontName = "normal") {
    DayRecord& record = schedule.GetOrCreate(DayKey(year, month, day));
    record.value = day;
    record.weekPoint = WeekdayNumber(WeekdayOf(year, month, day));
    record.buttonName = buttonName;
    record.fontName = fontName;
    return record;
}

}  // namespace pebble::test
