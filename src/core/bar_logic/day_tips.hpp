#pragma once
// Tooltip texts and corner marks of the day cells.
#include <string>
#include <vector>

#include "core/calendar/month_calendar.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

struct DayTip {
    std::string text;  // Shift_JIS; "\r\n" between lines
    bool scheduleMark = false;  // at least one time schedule
    bool memoMark = false;      // a non-empty free memo

    bool operator==(const DayTip&) const = default;
};

// "%04d/%02d/%02d（曜）", then one line per time schedule ("*" when it is
// notified, else a space; start～end[attribute]message) and the memo line.
DayTip DayToolTip(int year, int month, int day, Weekday weekday, const DayRecord* record);

// One tip per day of the shown month, from the shown month's schedule.
std::vector<DayTip> MonthDayTips(const MonthCalendar& shown, const MonthSchedule& schedule);

}  // namespace pebble
