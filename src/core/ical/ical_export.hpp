#pragma once
// Month files as one iCalendar: a floating-time VEVENT per time schedule
// (its alarm as a VALARM), an all-day VEVENT per day with a memo or its own
// colour names.
#include <ctime>
#include <string>
#include <vector>

#include "core/calendar/holidays.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

struct ExportMonth {
    YearMonth month{};
    MonthSchedule schedule;
};

struct ExportResult {
    std::string text;  // UTF-8, CR LF lines
    int events = 0;
    std::vector<std::string> notes;  // UTF-8, one line per entry left out
};

// `stamp` becomes every event's DTSTAMP. The same months give the same UIDs.
// A day's colours count as its own unless they are its defaults under `holidays`.
ExportResult ExportCalendar(const std::vector<ExportMonth>& months, std::time_t stamp, const HolidayCalendar& holidays);

}  // namespace pebble
