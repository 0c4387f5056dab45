#include "core/bar_logic/day_tips.hpp"

#include <cstdio>

#include "core/bar_logic/cell_look.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

DayTip DayToolTip(int year, int month, int day, Weekday weekday, const DayRecord* record) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", year, month, day);
    DayTip tip;
    tip.text = date + Utf8ToSjis(std::string("（") + std::string(WeekdayName(weekday)) + "）");
    if (record == nullptr) return tip;

    static const std::string kTilde = Utf8ToSjis("～");
    for (const TimeSchedule& s : record->timeSchedules) {
        tip.text += "\r\n";
        tip.text += s.timer != 0 ? "*" : " ";
        tip.text += s.start + kTilde + s.end + "[" + s.attribute + "]" + s.message;
    }
    tip.text += "\r\n" + record->memo;
    tip.scheduleMark = !record->timeSchedules.empty();
    tip.memoMark = !record->memo.empty();
    return tip;
}

std::vector<DayTip> MonthDayTips(const MonthCalendar& shown, const MonthSchedule& schedule) {
    const Weekday first = WeekdayOf(shown.year, shown.month, 1);
    std::vector<DayTip> tips;
    for (int d = 1; d <= shown.Length(); ++d) {
        tips.push_back(DayToolTip(shown.year, shown.month, d, WeekdayAfter(first, d - 1),
                                  schedule.Find(DayKey(shown.year, shown.month, d))));
    }
    return tips;
}

}  // namespace pebble
