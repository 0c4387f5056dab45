#pragma once
// The alarm side of the 15-second tick: today's table, the roll-over decision
// and the catch-up of notifications whose minute no tick looked at (a
// suspended machine, a clock set forward, a late tick). The frame forwards
// its ticks and shows what comes back.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/alarm/alarm_table.hpp"
#include "core/calendar/clock.hpp"
#include "core/calendar/date_info.hpp"

namespace pebble {

// A notification to show: its entry and the box text, which names the start
// and the time it is shown, so a late one reads as late.
struct DueAlarm {
    AlarmEntry entry;
    std::string message;  // UTF-8
};

// How the tick's date stands to today's, the whole date compared: a sleep
// from the 15th of one month to the 15th of the next is a change too.
enum class DateChange { None, Later, Earlier };

// Today's record as a rebuild needs it.
struct TodaysSchedule {
    std::string dayKey;
    MonthSchedule schedule;  // today's month
};

// What one tick found.
struct TickResult {
    LocalTime now;  // read once; every step of the tick uses it
    DateChange date = DateChange::None;
    std::vector<DueAlarm> due;  // earliest first
};

class AlarmClock {
public:
    explicit AlarmClock(const Clock& clock) : clock_(clock) {}

    // One tick: reads the clock once; when the date is not `today`'s,
    // `newDate` makes the tick's date today (the caller's strip follows it)
    // and gives that day's record, from which the table is rebuilt (a later
    // date keeps its whole day). Then every notification due up to now is
    // taken. Nothing when the clock cannot give the local time.
    using NewDate = std::function<TodaysSchedule(const LocalTime& now)>;
    std::optional<TickResult> Tick(const DateInfo& today, const NewDate& newDate);

    // Refills the table from today's record with the notifications after the
    // current minute; empty when the clock cannot give the local time.
    void Rebuild(const std::string& todayDayKey, const MonthSchedule& schedule);

    // Today's record changed under the table (another program wrote the
    // file): refilled with what no tick has taken yet, so a notification
    // due since the last tick is still announced by the next one.
    void Refresh(const std::string& todayDayKey, const MonthSchedule& schedule);

    const AlarmTable& Table() const { return table_; }

private:
    // Removes and returns every notification due up to the minute of `now`,
    // earliest first. Removed before any box shows, so none is shown twice.
    std::vector<DueAlarm> TakeDue(const LocalTime& now);

    const Clock& clock_;
    AlarmTable table_;
    std::optional<LocalTime> lastTaken_;  // notifications up to this time are handled
};

}  // namespace pebble
