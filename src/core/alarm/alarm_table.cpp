#include "core/alarm/alarm_table.hpp"

#include <algorithm>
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

std::optional<AlarmTime> NotificationTime(int hour, int minute, int before) {
    if (minute >= before) return AlarmTime{hour, minute - before};
    const int missing = before - minute;
    const int h = hour - (missing + 59) / 60;
    if (h < 0) return std::nullopt;
    const int m = ((minute - before) % 60 + 60) % 60;
    return AlarmTime{h, m};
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
        if (ts.timer == 0 || (from == AlarmFrom::AfterThisMinute && alarmText <= nowText)) continue;
        table[todayDayKey + alarmText] = AlarmEntry{hour, minute, ts.before, ts.attribute, ts.message};
    }
}

std::string AlarmMessage(const AlarmEntry& entry, const LocalTime& now) {
    const int nowMinutes = now.hour * 60 + now.minute;
    const int toStart = entry.startHour * 60 + entry.startMinute - nowMinutes;
    const std::optional<AlarmTime> due = NotificationTime(entry.startHour, entry.startMinute, entry.before);
    // A box shown after its minute (a suspend, a late tick) tells the time
    // left as it is now, and that it comes late.
    const int late = due ? std::max(0, nowMinutes - (due->hour * 60 + due->minute)) : 0;

    std::string text = "【アラーム通知】\n\n";
    text += JapaneseTime(entry.startHour, entry.startMinute);
    text += "開始予定のスケジュール\n";
    text += SjisToUtf8(entry.memo);
    // No attribute: no empty brackets.
    if (!entry.attribute.empty()) text += "[" + SjisToUtf8(entry.attribute) + "]";
    if (late == 0) {
        text += entry.before >= 1 ? "まで，後" + std::to_string(entry.before) + "分です"
                                  : std::string("の時間になりました");
    } else if (toStart > 0) {
        text += "まで，後" + std::to_string(toStart) + "分です";
    } else if (toStart == 0) {
        text += "の時間になりました";
    } else {
        text += "の開始時刻を" + std::to_string(-toStart) + "分過ぎています";
    }
    if (late > 0) text += "\n（" + std::to_string(late) + "分遅れの通知です）";
    text += "\n\n現在時刻：";
    text += JapaneseTime(now.hour, now.minute);
    return text;
}

}  // namespace pebble
