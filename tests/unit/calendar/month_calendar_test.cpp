#include "core/calendar/month_calendar.hpp"
#include "core/calendar/holidays.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(SetUpMonth, KeysLengthAndWeekdayStates) {
    const MonthCalendar cal = MonthAt(Ym(2005, 3), HolidayCalendar{});
    EXPECT_EQ(MonthKey(cal.month), "200503");
    EXPECT_EQ(cal.firstWeekday, Weekday::kTuesday);  // 1 March 2005 was a Tuesday
    EXPECT_EQ(cal.Length(), 31);
    EXPECT_EQ(cal.dayState[4], DayState::kSaturday);
    EXPECT_EQ(cal.dayState[5], DayState::kSunday);
    EXPECT_EQ(cal.dayState[0], DayState::kWeekday);

    EXPECT_EQ(MonthAt(Ym(2004, 2), HolidayCalendar{}).Length(), 29);
    EXPECT_EQ(MonthAt(Ym(2100, 2), HolidayCalendar{}).Length(), 28);
    // All 31 states follow the weekday rule even past the month's end.
    const MonthCalendar feb = MonthAt(Ym(2009, 2), HolidayCalendar{});  // 1 February 2009, a Sunday
    EXPECT_EQ(feb.dayState[28], DayState::kSunday);                     // "29 February" continues the weeks
}

TEST(StepMonth, MovesWithinTheLimits) {
    const Date today = Ymd(2026, 12, 15);
    struct Case {
        int year, month;
        MonthStep step;
        int toYear, toMonth;
        bool setUp;
    };
    const Case cases[] = {
        {2000, 1, MonthStep::kPrevious, 2000, 1, false}, {2038, 12, MonthStep::kNext, 2038, 12, false},
        {2037, 12, MonthStep::kNext, 2038, 1, true},     {2005, 1, MonthStep::kPrevious, 2004, 12, true},
        {2005, 3, MonthStep::kNext, 2005, 4, true},      {2005, 3, MonthStep::kTodays, 2026, 12, true},
        {2005, 3, MonthStep::kShown, 2005, 3, true},  // set-up only
    };
    for (const auto& c : cases) {
        MonthCalendar cal = MonthAt(Ym(c.year, c.month), HolidayCalendar{});
        cal.dayState.fill(DayState::kHoliday);  // a set-up puts the weekday states back
        EXPECT_EQ(StepMonth(cal, today, c.step, HolidayCalendar{}), c.setUp) << c.year << '/' << c.month;
        EXPECT_EQ(cal.month, Ym(c.toYear, c.toMonth));
        EXPECT_EQ(cal.StateOf(31) == DayState::kHoliday, !c.setUp) << c.year << '/' << c.month;
    }
    // A month the clock could not give has no neighbours, but today's month is there.
    MonthCalendar none;
    EXPECT_FALSE(StepMonth(none, today, MonthStep::kNext, HolidayCalendar{}));
    EXPECT_TRUE(StepMonth(none, today, MonthStep::kTodays, HolidayCalendar{}));
    EXPECT_EQ(none.month, Ym(2026, 12));
}

}  // namespace
}  // namespace pebble
