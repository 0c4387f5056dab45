#include "core/calendar/month_calendar.hpp"
#include "core/calendar/holidays.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(SetUpMonth, KeysLengthAndWeekdayStates) {
    const MonthCalendar cal = MonthAt(2005, 3, 15, HolidayCalendar{});
    EXPECT_EQ(cal.monthKey, "200503");
    EXPECT_EQ(cal.dayKey, "20050315");
    EXPECT_EQ(cal.firstWeekday, Weekday::kTuesday);  // 1 March 2005 was a Tuesday
    EXPECT_EQ(cal.Length(), 31);
    EXPECT_EQ(cal.dayState[4], kSaturday);
    EXPECT_EQ(cal.dayState[5], kSunday);
    EXPECT_EQ(cal.dayState[0], kWeekday);

    EXPECT_EQ(MonthAt(2004, 2, 1, HolidayCalendar{}).Length(), 29);
    EXPECT_EQ(MonthAt(2100, 2, 1, HolidayCalendar{}).Length(), 28);
    // All 31 states follow the weekday rule even past the month's end.
    const MonthCalendar feb = MonthAt(2009, 2, 1, HolidayCalendar{});  // 1 February 2009, a Sunday
    EXPECT_EQ(feb.dayState[28], kSunday);                              // "29 February" continues the weeks
}

TEST(StepMonth, MovesWithinTheLimits) {
    const DateInfo today{2026, 12, 15, Weekday::kTuesday, "202612", "20261215", 0};
    struct Case {
        int year, month, direction;
        int toYear, toMonth;
        bool setUp;
    };
    const Case cases[] = {
        {2000, 1, kPreviousMonth, 2000, 1, false},
        {2038, 12, kNextMonth, 2038, 12, false},
        {2037, 12, kNextMonth, 2038, 1, true},
        {2005, 1, kPreviousMonth, 2004, 12, true},
        {2005, 3, kNextMonth, 2005, 4, true},
        {2005, 3, kTodaysMonth, 2026, 12, true},
        {2005, 3, 7, 2005, 3, true},  // unknown direction: set-up only
    };
    for (const auto& c : cases) {
        MonthCalendar cal = MonthAt(c.year, c.month, 1, HolidayCalendar{});
        cal.monthKey.clear();
        EXPECT_EQ(StepMonth(cal, today, c.direction, HolidayCalendar{}), c.setUp)
            << c.year << '/' << c.month << ' ' << c.direction;
        EXPECT_EQ(cal.year, c.toYear);
        EXPECT_EQ(cal.month, c.toMonth);
        EXPECT_EQ(cal.monthKey.empty(), !c.setUp);
    }
}

}  // namespace
}  // namespace pebble
