#include "core/alarm/alarm_clock.hpp"

namespace pebble {

std::optional<TickResult> AlarmClock::Tick(const DateInfo& today, const NewDate& newDate) {
    const std::optional<LocalTime> now = clock_.Now();
    if (!now) return std::nullopt;
    TickResult result{*now,
                      now->date > today.date   ? DateChange::Later
                      : now->date < today.date ? DateChange::Earlier
                                               : DateChange::None,
                      {}};
    if (result.date != DateChange::None) {
        const TodaysSchedule todaysNow = newDate(*now);
        // A clock set back keeps only what is still ahead.
        RebuildAlarmTable(table_, *now, todaysNow.dayKey, todaysNow.schedule,
                          result.date == DateChange::Later ? AlarmFrom::StartOfDay : AlarmFrom::AfterThisMinute);
    }
    result.due = TakeDue(*now);
    return result;
}

void AlarmClock::Rebuild(const std::string& todayDayKey, const MonthSchedule& schedule) {
    const std::optional<LocalTime> now = clock_.Now();
    if (!now) {
        table_.clear();
        return;
    }
    RebuildAlarmTable(table_, *now, todayDayKey, schedule);
    lastTaken_ = now;  // what was due up to now counts as handled
}

void AlarmClock::Refresh(const std::string& todayDayKey, const MonthSchedule& schedule) {
    const std::optional<LocalTime> now = clock_.Now();
    if (!now) {
        table_.clear();
        return;
    }
    RebuildAlarmTable(table_, *now, todayDayKey, schedule, AlarmFrom::StartOfDay);
    // Keys carry the date: a last tick of an earlier day takes nothing away.
    if (lastTaken_) table_.erase(table_.begin(), table_.upper_bound(AlarmKey(*lastTaken_)));
}

std::vector<DueAlarm> AlarmClock::TakeDue(const LocalTime& now) {
    lastTaken_ = now;
    std::vector<DueAlarm> due;
    // The table holds today's keys only; every key up to now's is due.
    const auto end = table_.upper_bound(AlarmKey(now));
    for (auto it = table_.begin(); it != end; ++it) due.push_back(DueAlarm{it->second, AlarmMessage(it->second, now)});
    table_.erase(table_.begin(), end);
    return due;
}

}  // namespace pebble
