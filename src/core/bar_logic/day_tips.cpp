/*
 * Builds a day cell's Shift_JIS tooltip and its two corner marks from the day's record, and finds
 * that record for a day of the shown month. ShownDayTip checks the day against the month's length,
 * then hands the date, the holiday notes from DayNotes and the record to DayToolTip.
 */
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

DayTip DayToolTip(const Date& date, const DayRecord* record, std::string_view notes) {
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, "%04d/%02d/%02d", Number(date.year()), Number(date.month()),
                  Number(date.day()));
    DayTip tip;
    // The date digits are ASCII and read the same in Shift_JIS, so only the bracketed weekday is
    // converted.
    tip.text = numbers + Utf8ToSjis(std::string("（") + std::string(WeekdayName(WeekdayOf(date))) + "）");
    if (!notes.empty()) tip.text += "\r\n" + Utf8ToSjis(notes);
    if (record == nullptr) return tip;

    // Static, so the conversion runs once.
    static const std::string kTilde = Utf8ToSjis("～");
    for (const TimeSchedule& s : record->timeSchedules) {
        tip.text += "\r\n";
        tip.text += s.notify ? "*" : " ";
        // An empty end still leaves the tilde after the start.
        tip.text += HalfWidthDigits(s.start) + kTilde + HalfWidthDigits(s.end);
        if (!s.attribute.empty()) tip.text += "[" + s.attribute + "]";
        tip.text += s.message;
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
    // A day past the month's end gives null instead of a key for a date outside the month.
    if (day < 1 || day > shown.Length()) return nullptr;
    return schedule.Find(DayKey(DayOf(shown.month, day)));
}

std::optional<DayTip> ShownDayTip(const MonthCalendar& shown, const MonthSchedule& schedule, int day,
                                  const HolidayCalendar& holidays) {
    if (day < 1 || day > shown.Length()) return std::nullopt;
    const Date date = DayOf(shown.month, day);
    return DayToolTip(date, ShownRecord(shown, schedule, day), DayNotes(date, holidays, "\r\n"));
}

}  // namespace pebble
