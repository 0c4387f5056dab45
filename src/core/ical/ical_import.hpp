#pragma once
// Reading an iCalendar into what the month files can hold: timed events as
// time schedules, all-day events as memo lines, recurrences expanded within
// the bar's years. What cannot be carried is noted, one line each.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/date.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

// Larger files are refused before they are parsed.
inline constexpr std::size_t kMaxICalendarBytes = 32u << 20;
// Occurrences one recurrence may give within 2000-2038 (a daily event gives
// 14245), and the steps its expansion may take.
inline constexpr int kMaxOccurrences = 20000;
inline constexpr int kMaxRecurrenceSteps = 500000;

// One day's share of an event. Texts are Shift_JIS.
struct ImportedEntry {
    Date date{};
    std::optional<TimeSchedule> schedule;  // a timed event
    std::string memo;                      // an all-day event: its memo lines, CR LF
    std::optional<std::string> buttonName, fontName;
    std::string label;  // UTF-8, names the entry in reports
    std::string uid;    // of the event it came from; empty when it had none
    int sequence = 0;   // the event's SEQUENCE
};

struct ICalendarRead {
    std::string error;                   // UTF-8; set when nothing may be imported
    std::vector<ImportedEntry> entries;  // by day, then start
    std::vector<std::string> notes;      // UTF-8
};

// Local time is the process's time zone (TZ).
ICalendarRead ReadICalendar(std::string_view text);
ICalendarRead ReadICalendarFile(const std::string& path);

}  // namespace pebble
