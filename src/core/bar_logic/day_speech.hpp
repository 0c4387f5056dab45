#pragma once
// What a screen reader says for the strip: the shown month, and each day as a
// Japanese user says its date, with its schedules and memo as the details.
#include <optional>
#include <string>
#include <string_view>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

struct DaySpeech {
    std::string name;         // Shift_JIS: "1月11日 月曜日 成人の日", " 今日" added for today
    std::string description;  // Shift_JIS: one line per schedule ("10:00 定例会議"), then the memo's first line

    bool operator==(const DaySpeech&) const = default;
};

// "2027年1月", Shift_JIS.
std::string MonthSpeech(const YearMonth& month);

// `holidayName` (Shift_JIS) is empty on an ordinary day.
DaySpeech SpeakDay(const Date& date, std::string_view holidayName, bool today, const DayRecord* record);

// Day `day` of the shown month; none past the month's end.
std::optional<DaySpeech> ShownDaySpeech(const MonthCalendar& shown, const MonthSchedule& schedule,
                                        const HolidayCalendar& holidays, const DateInfo& today, int day);

}  // namespace pebble
