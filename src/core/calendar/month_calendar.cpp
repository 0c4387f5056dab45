/*
 * Builds the month the strip shows and moves it to another month. MonthAt fills all 31 day states
 * from the weekday of day 1, then lets the holiday calendar overwrite them. StepMonth picks the
 * target month, refuses to pass the navigable limits, and rebuilds through MonthAt; when it
 * returns false, `cal` is left as it was.
 */
#include "core/calendar/month_calendar.hpp"

#include "core/calendar/holidays.hpp"

namespace pebble {

MonthCalendar MonthAt(const YearMonth& month, const HolidayCalendar& holidays) {
    MonthCalendar cal;
    cal.month = month;
    cal.firstWeekday = WeekdayOf(month / 1);
    for (std::size_t i = 0; i < cal.dayState.size(); ++i) {
        const Weekday w = WeekdayAfter(cal.firstWeekday, static_cast<int>(i));
        cal.dayState[i] = w == Weekday::kSunday     ? DayState::kSunday
                          : w == Weekday::kSaturday ? DayState::kSaturday
                                                    : DayState::kWeekday;
    }
    // Holidays come after the weekday states so that they replace them.
    holidays.MarkHolidays(cal);
    return cal;
}

bool StepMonth(MonthCalendar& cal, const Date& today, MonthStep step, const HolidayCalendar& holidays) {
    YearMonth month = cal.month;
    // A month the clock could not give has no neighbours.
    if (!month.ok() && (step == MonthStep::kPrevious || step == MonthStep::kNext)) return false;
    switch (step) {
    case MonthStep::kPrevious:
        // For example, January 2000 with kPrevious returns false here, and nothing is rebuilt.
        if (month.month() == std::chrono::January && month.year() <= kFirstNavigableYear) return false;
        month -= std::chrono::months{1};
        break;
    case MonthStep::kTodays: month = MonthOf(today); break;
    case MonthStep::kNext:
        if (month.month() == std::chrono::December && month.year() >= kLastNavigableYear) return false;
        month += std::chrono::months{1};
        break;
    case MonthStep::kShown: break;
    }
    // This replaces every field, so a kShown step also marks the holidays again under the calendar
    // passed in.
    cal = MonthAt(month, holidays);
    return true;
}

}  // namespace pebble
