#pragma once
// Tooltip texts and corner marks of the day cells.
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/month_calendar.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

struct DayTip {
    std::string text;           // Shift_JIS; "\r\n" between lines
    bool scheduleMark = false;  // at least one time schedule
    bool memoMark = false;      // a non-empty free memo

    bool operator==(const DayTip&) const = default;
};

// A day's corner marks, the cheap part of its tip.
struct DayMarks {
    bool schedule = false;
    bool memo = false;
};
DayMarks MarksOf(const DayRecord* record);

// "%04d/%02d/%02d（曜）", the day's notes (UTF-8, "\r\n" between lines; the
// holiday's name and the old calendar, none when empty), then one line per
// time schedule ("*" when it is notified, else a space;
// start～end[attribute]message) and the memo line.
DayTip DayToolTip(const Date& date, const DayRecord* record, std::string_view notes);

// Day `day` of the shown month in the shown month's schedule: its record, or
// null (also past the month's end).
const DayRecord* ShownRecord(const MonthCalendar& shown, const MonthSchedule& schedule, int day);
// Its tip, with the holiday's name under `holidays`; none past the month's end.
std::optional<DayTip> ShownDayTip(const MonthCalendar& shown, const MonthSchedule& schedule, int day,
                                  const HolidayCalendar& holidays);

}  // namespace pebble
