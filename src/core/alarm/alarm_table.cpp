#include "core/alarm/alarm_table.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/text/encoding.hpp"
#include "core/text/number.hpp"

namespace pebble {
namespace {

std::string HourMinute(int hour, int minute) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d", hour, minute);
    return buf;
}

std::chrono::minutes SinceMidnight(int hour, int minute) {
    return std::chrono::hours{hour} + std::chrono::minutes{minute};
}

std::string JapaneseTime(int hour, int minute) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d時%02d分", hour, minute);
    return buf;
}

}  // namespace

std::string AlarmKey(const LocalTime& now) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%02d%02d", DayKey(now.date).c_str(), now.hour, now.minute);
    return buf;
}

std::optional<AlarmTime> NotificationTime(int hour, int minute, std::chrono::minutes before) {
    using namespace std::chrono_literals;
    // std::chrono's minutes are 64-bit: no before read from a file overflows.
    // A time past midnight (a negative before late in the day) has no alarm,
    // as one on the previous day has none.
    const std::chrono::minutes at = SinceMidnight(hour, minute) - before;
    if (at < 0min || at >= 24h) return std::nullopt;
    return AlarmTime{static_cast<int>(at / 1h), static_cast<int>((at % 1h).count())};
}

void RebuildAlarmTable(AlarmTable& table, const LocalTime& now, const std::string& todayDayKey,
                       const MonthSchedule& schedule, AlarmFrom from) {
    table.clear();
    const std::string nowText = HourMinute(now.hour, now.minute);
    const DayRecord* day = schedule.Find(todayDayKey);
    if (day == nullptr) return;
    for (const TimeSchedule& ts : day->timeSchedules) {
        // Full-width digits (an input method's) read as the digits they are.
        const std::string startText = HalfWidthDigits(ts.start);
        const std::string_view start = startText;
        const int hour = LeadingInt(start.substr(0, 2));
        const int minute = LeadingInt(start.size() >= 2 ? start.substr(start.size() - 2) : start);
        const std::optional<AlarmTime> at = NotificationTime(hour, minute, ts.before);
        if (!at) continue;
        const std::string alarmText = HourMinute(at->hour, at->minute);
        if (!ts.notify || (from == AlarmFrom::AfterThisMinute && alarmText <= nowText)) continue;
        table[todayDayKey + alarmText] = AlarmEntry{hour, minute, ts.before, ts.attribute, ts.message};
    }
}

std::string AlarmMessage(const AlarmEntry& entry, const LocalTime& now) {
    using namespace std::chrono_literals;
    const std::chrono::minutes nowAt = SinceMidnight(now.hour, now.minute);
    const std::chrono::minutes toStart = SinceMidnight(entry.startHour, entry.startMinute) - nowAt;
    const std::optional<AlarmTime> due = NotificationTime(entry.startHour, entry.startMinute, entry.before);
    // A box shown after its minute (a suspend, a late tick) tells the time
    // left as it is now, and that it comes late.
    const std::chrono::minutes late = due ? std::max(0min, nowAt - SinceMidnight(due->hour, due->minute)) : 0min;

    std::string text = "【アラーム通知】\n\n";
    text += JapaneseTime(entry.startHour, entry.startMinute);
    text += "開始予定のスケジュール\n";
    text += SjisToUtf8(entry.memo);
    // No attribute: no empty brackets.
    if (!entry.attribute.empty()) text += "[" + SjisToUtf8(entry.attribute) + "]";
    if (late == 0min) {
        text += entry.before >= 1min ? "まで，後" + std::to_string(entry.before.count()) + "分です"
                                     : std::string("の時間になりました");
    } else if (toStart > 0min) {
        text += "まで，後" + std::to_string(toStart.count()) + "分です";
    } else if (toStart == 0min) {
        text += "の時間になりました";
    } else {
        text += "の開始時刻を" + std::to_string(-toStart.count()) + "分過ぎています";
    }
    if (late > 0min) text += "\n（" + std::to_string(late.count()) + "分遅れの通知です）";
    text += "\n\n現在時刻：";
    text += JapaneseTime(now.hour, now.minute);
    return text;
}

}  // namespace pebble
