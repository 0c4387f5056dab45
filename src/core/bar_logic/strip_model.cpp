/*
 * Holds the strip's state and keeps its parts in step. The holiday rule set feeds month set-up and
 * today's flag, the shown month keys the schedule lookups, and a read result chooses between
 * records and a notice. Each setter replaces one part and none of them sets up the shown month
 * again.
 */
#include "core/bar_logic/strip_model.hpp"

namespace pebble {

// holidays_ is declared before today_ and shown_, so it is already set when ShowMonth marks the
// month's holidays here.
StripModel::StripModel(const DateInfo& today, const HolidayCalendar& holidays) : holidays_(holidays), today_(today) {
    ShowMonth(MonthOf(today.date));
}

void StripModel::ShowMonth(const YearMonth& month) {
    // A clock that could not be read leaves no month to set up.
    if (month.ok()) shown_ = MonthAt(month, holidays_);
    else shown_.month = month;
}

void StripModel::SetHolidays(const HolidayCalendar& holidays) {
    holidays_ = holidays;
    // Only today's flag is recomputed. shown_ keeps the old rule set's marks until ShowMonth or
    // StepMonth sets it up again.
    today_.holiday = holidays_.IsHoliday(today_.date);
}

void StripModel::SetRead(MonthSchedule schedule, const MonthRead& read, const std::string& path) {
    const bool notRead = read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed;
    // A failed read drops the records, so the month shows none, and the notice tells this apart
    // from an empty month. Every other state keeps the records given and clears the notice.
    schedule_ = notRead ? MonthSchedule{} : std::move(schedule);
    notRead_ = notRead ? MonthReadNotice(read, path) : std::string();
}

void StripModel::MergeColors(const ColorTable& edited) {
    // Works name by name: an edited entry overwrites or adds, and names that edited lacks keep
    // their colours.
    for (const auto& [name, value] : edited.buttonColors) colors_.buttonColors[name] = value;
    for (const auto& [name, value] : edited.fontColors) colors_.fontColors[name] = value;
}

void StripModel::ReplaceColors(const ColorTable& configured) {
    colors_ = configured;
    colors_.SetBuiltIns();
}

DayCellColors StripModel::DayColors(int day) {
    return DayCellColorsFor(colors_, schedule_.Find(DayKey(DayOf(shown_.month, day))));
}

const DateInfo& StripModel::EditDay(int day) {
    // The result is stored in edited_, so the returned reference changes at the next EditDay.
    edited_ = holidays_.Describe(DayOf(shown_.month, day));
    return edited_;
}

}  // namespace pebble
