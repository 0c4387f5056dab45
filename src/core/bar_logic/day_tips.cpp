#include "core/bar_logic/day_tips.hpp"

#include <cstdio>

#include "core/bar_logic/cell_look.hpp"
#include "core/calendar/lunisolar.hpp"
#include "core/text/encoding.hpp"
#include "core/text/number.hpp"

namespace pebble {

DayMarks MarksOf(const DayRecord* record) {
    if (record == nullptr) return {};
    return {!record->timeSchedules.empty(), !record->memo.empty()};
}

DayTip DayToolTip(int year, int month, int day, Weekday weekday, const DayRecord* record, std::string_view notes) {
    char date[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d", year, month, day);
    DayTip tip;
    tip.text = date + Utf8ToSjis(std::string("（") + std::string(WeekdayName(weekday)) + "）");
    if (!notes.empty()) tip.text += "\r\n" + Utf8ToSjis(notes);
    if (record == nullptr) return tip;

    static const std::string kTilde = Utf8ToSjis("～");
    for (const TimeSchedule& s : record->timeSchedules) {
        tip.text += "\r\n";
        tip.text += s.timer != 0 ? "*" : " ";
        tip.text += HalfWidthDigits(s.start) + kTilde + HalfWidthDigits(s.end) + "[" + s.attribute + "]" + s.message;
    }
    // The memo line is added even when empty: a day with a record ends its
    // tip with a blank line, which sets it apart from a day without one.
    tip.text += "\r\n" + record->memo;
    const DayMarks marks = MarksOf(record);
    tip.scheduleMark = marks.schedule;
    tip.memoMark = marks.memo;
    return tip;
}

const DayRecord* ShownRecord(const MonthCalendar& shown, const MonthSchedule& schedule, int day) {
    if (day < 1 || day > shown.Length()) return nullptr;
    return schedule.Find(DayKey(shown.year, shown.month, day));
}

std::optional<DayTip> ShownDayTip(const MonthCalendar& shown, const MonthSchedule& schedule, int day,
                                  const HolidayCalendar& holidays) {
    if (day < 1 || day > shown.Length()) return std::nullopt;
    const Weekday weekday = WeekdayAfter(WeekdayOf(shown.year, shown.month, 1), day - 1);
    const std::chrono::year_month_day date{std::chrono::year{shown.year},
                                           std::chrono::month{static_cast<unsigned>(shown.month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    return DayToolTip(shown.year, shown.month, day, weekday, ShownRecord(shown, schedule, day),
                      DayNotes(date, holidays, "\r\n"));
}

}  // namespace pebble
