#pragma once
// Today's pending notifications and the text of the box that announces one.
#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "core/calendar/clock.hpp"
#include "core/data/month_schedule.hpp"
#include "core/text/sjis.hpp"

namespace pebble {

struct AlarmEntry {
    int startHour = 0;  // of the schedule's start, not of the notification
    int startMinute = 0;
    std::chrono::minutes before{0};  // notified this long before the start
    std::string attribute;           // Shift_JIS
    std::string memo;                // Shift_JIS

    bool operator==(const AlarmEntry&) const = default;
};

// Alarm key "%04d%02d%02d%02d%02d" -> entry.
using AlarmTable = std::map<std::string, AlarmEntry, SjisLess>;

// The key a tick looks up for the given local time.
std::string AlarmKey(const LocalTime& now);

// The notification minute of a schedule starting at hour:minute, or nothing
// when it would fall on another day.
struct AlarmTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const AlarmTime&) const = default;
};
std::optional<AlarmTime> NotificationTime(int hour, int minute, std::chrono::minutes before);

// Which notifications a rebuild keeps. Any rebuild of the same day keeps only
// those after the current minute, which may already have been announced. The
// rebuild for a day that has just begun keeps the whole day: nothing of it can
// have been announced yet, so what fell between midnight and a late first
// tick (a machine asleep over midnight) is caught up, a notification at 00:00
// included. A day that is over is never caught up.
enum class AlarmFrom { AfterThisMinute, StartOfDay };

// Refills the table from today's record in `schedule` with the notifications
// that are switched on and due from `from` on. Of several on the same minute
// the last in the record's order stays.
void RebuildAlarmTable(AlarmTable& table, const LocalTime& now, const std::string& todayDayKey,
                       const MonthSchedule& schedule, AlarmFrom from = AlarmFrom::AfterThisMinute);

// The box text (UTF-8) for an entry announced at now.
std::string AlarmMessage(const AlarmEntry& entry, const LocalTime& now);

}  // namespace pebble
