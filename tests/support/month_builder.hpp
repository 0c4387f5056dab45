#pragma once
// Month schedules for tests, with records as the editor keeps them.
#include <string>

#include "core/calendar/date.hpp"
#include "core/data/month_schedule.hpp"
#include "dates.hpp"

namespace pebble::test {

// The day's record, its day number and weekday filled in from the date.
inline DayRecord& AddDay(MonthSchedule& schedule, const Date& date, const std::string& buttonName = "normal",
                         const std::string& fontName = "normal") {
    DayRecord& record = schedule.GetOrCreate(DayKey(date));
    record.value = Number(date.day());
    record.weekPoint = WeekdayNumber(WeekdayOf(date));
    record.buttonName = buttonName;
    record.fontName = fontName;
    return record;
}

}  // namespace pebble::test
