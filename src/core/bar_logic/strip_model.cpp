#include "core/bar_logic/strip_model.hpp"

namespace pebble {

StripModel::StripModel(const DateInfo& today, const HolidayCalendar& holidays) : holidays_(holidays), today_(today) {
    ShowMonthOf(today.year, today.month, today.day);
}

void StripModel::ShowMonthOf(int year, int month, int day) {
    shown_.year = year;
    shown_.month = month;
    shown_.day = day;
    // A clock that could not be read leaves no month to set up.
    if (month >= 1 && month <= 12) SetUpMonth(shown_, holidays_);
}

void StripModel::SetHolidays(const HolidayCalendar& holidays) {
    holidays_ = holidays;
    today_.holiday = holidays_.IsHoliday(today_);
}

void StripModel::SetRead(MonthSchedule schedule, const MonthRead& read, const std::string& path) {
    const bool notRead = read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed;
    schedule_ = notRead ? MonthSchedule{} : std::move(schedule);
    notRead_ = notRead ? MonthReadNotice(read, path) : std::string();
}

void StripModel::MergeColors(const ColorTable& edited) {
    for (const auto& [name, value] : edited.buttonColors) colors_.buttonColors[name] = value;
    for (const auto& [name, value] : edited.fontColors) colors_.fontColors[name] = value;
}

void StripModel::ReplaceColors(const ColorTable& configured) {
    colors_ = configured;
    colors_.SetBuiltIns();
}

DayCellColors StripModel::DayColors(int day) {
    return DayCellColorsFor(colors_, schedule_.Find(DayKey(shown_.year, shown_.month, day)));
}

const DateInfo& StripModel::EditDay(int day) {
    edited_ = DateInfo{};
    edited_.year = shown_.year;
    edited_.month = shown_.month;
    edited_.day = day;
    CompleteDate(edited_, holidays_);
    return edited_;
}

}  // namespace pebble
