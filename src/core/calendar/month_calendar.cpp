#include "core/calendar/month_calendar.hpp"

#include "core/calendar/holidays.hpp"

namespace pebble {

void SetUpMonth(MonthCalendar& cal, const HolidayCalendar& holidays) {
    cal.monthKey = MonthKey(cal.year, cal.month);
    cal.dayKey = DayKey(cal.year, cal.month, cal.day);
    cal.firstWeekday = WeekdayOf(cal.year, cal.month, 1);
    for (int i = 0; i < 31; ++i) {
        const Weekday w = WeekdayAfter(cal.firstWeekday, i);
        cal.dayState[static_cast<std::size_t>(i)] =
            w == Weekday::kSunday ? kSunday : (w == Weekday::kSaturday ? kSaturday : kWeekday);
    }
    cal.monthLength = MonthLengthsOf(cal.year);
    holidays.MarkHolidays(cal);
}

MonthCalendar MonthAt(int year, int month, int day, const HolidayCalendar& holidays) {
    MonthCalendar cal;
    cal.year = year;
    cal.month = month;
    cal.day = day;
    SetUpMonth(cal, holidays);
    return cal;
}

bool StepMonth(MonthCalendar& cal, const DateInfo& today, int direction, const HolidayCalendar& holidays) {
    switch (direction) {
    case kPreviousMonth:
        if (cal.month == 1 && cal.year <= kFirstNavigableYear) return false;
        if (cal.month == 1) {
            cal.month = 12;
            --cal.year;
        } else {
            --cal.month;
        }
        break;
    case kTodaysMonth:
        cal.year = today.year;
        cal.month = today.month;
        break;
    case kNextMonth:
        if (cal.month == 12 && cal.year >= kLastNavigableYear) return false;
        if (cal.month == 12) {
            cal.month = 1;
            ++cal.year;
        } else {
            ++cal.month;
        }
        break;
    default: break;
    }
    SetUpMonth(cal, holidays);
    return true;
}

}  // namespace pebble
