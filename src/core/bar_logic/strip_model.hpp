#pragma once
// What the calendar strip shows: today, the shown month with its schedule,
// the colour tables and the date last handed to the editor. The strip draws
// it; the frame and the day command change it through these operations.
#include <string>

#include "core/bar_logic/cell_look.hpp"
#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/color_table.hpp"
#include "core/data/month_file.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

class StripModel {
public:
    // Shows today's month, set up (month lengths included) from the start.
    explicit StripModel(const DateInfo& today = {}, const HolidayCalendar& holidays = HolidayCalendar{});

    const DateInfo& Today() const { return today_; }
    const MonthCalendar& Shown() const { return shown_; }
    const MonthSchedule& Schedule() const { return schedule_; }
    const ColorTable& Colors() const { return colors_; }
    const DateInfo& Edited() const { return edited_; }
    const HolidayCalendar& Holidays() const { return holidays_; }

    void SetToday(const DateInfo& today) { today_ = today; }
    // Another rule set: today's flag follows at once, the shown month at its
    // next set-up.
    void SetHolidays(const HolidayCalendar& holidays);
    // Within the navigable months; false when a limit kept the month
    // (kShown only sets it up).
    bool StepMonth(MonthStep step) { return pebble::StepMonth(shown_, today_.date, step, holidays_); }
    void ShowMonth(const YearMonth& month);
    // The shown month's records, taken from the editor.
    void SetSchedule(MonthSchedule schedule) {
        schedule_ = std::move(schedule);
        notRead_.clear();
    }
    // The shown month as read from its file `path`. A file that is there but
    // could not be read leaves the month not read (no records), which is not
    // the same as an empty month.
    void SetRead(MonthSchedule schedule, const MonthRead& read, const std::string& path);
    // What the user should see of a month not read (the file and the reason,
    // UTF-8), or "" when the shown month was read.
    const std::string& NotRead() const { return notRead_; }
    void SetColors(ColorTable colors) { colors_ = std::move(colors); }
    // The editor's colours: new names are added and changed ones replaced;
    // names only the strip has stay.
    void MergeColors(const ColorTable& edited);
    // The tables the colour configuration wrote, whole: a name deleted there
    // leaves the strip too (its days show the missing colour, as after a
    // restart). The built-in names keep their colours.
    void ReplaceColors(const ColorTable& configured);
    void SetBuiltInColors() { colors_.SetBuiltIns(); }
    // The colours of day `day` of the shown month (a missing background
    // "normal" is put back into the table).
    DayCellColors DayColors(int day);
    // Day `day` of the shown month, completed, as the date to edit.
    const DateInfo& EditDay(int day);

private:
    HolidayCalendar holidays_;
    DateInfo today_;
    DateInfo edited_;
    MonthCalendar shown_;
    MonthSchedule schedule_;
    std::string notRead_;
    ColorTable colors_;
};

}  // namespace pebble
