/*
 * Tests the calendar arithmetic against outside references. WeekdayOf is compared with the C
 * library's timegm on every day from 1901 to 2200, and it must roll out-of-range months and days
 * into the neighbouring months. MonthLength must follow the leap-year rules and match the weekday
 * drift from one month to the next. Month and day keys are checked as six and eight digits, and
 * ReadToday is checked with a fixed clock that either gives a time or fails.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/month_calendar.hpp"
#include "platform/doubles/fixed_clock.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

// The arithmetic agrees with the C library's calendar on every day of a wide range.
TEST(WeekdayOf, AgreesWithMktimeEveryDay) {
    // The range crosses 2000, which is a leap year, and 2100 and 2200, which are not, so both
    // century rules are exercised.
    for (int y = 1901; y <= 2200; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= MonthLength(Ym(y, m)); ++d) {
                // timegm normalises the struct and fills tm_wday, 0 for Sunday, which
                // WeekdayNumber must match.
                std::tm tm{};
                tm.tm_year = y - 1900;
                tm.tm_mon = m - 1;
                tm.tm_mday = d;
                tm.tm_hour = 12;
                tm.tm_isdst = -1;
                // The -1 check makes sure tm_wday was filled in before it is compared.
                ASSERT_NE(timegm(&tm), static_cast<std::time_t>(-1));
                ASSERT_EQ(WeekdayNumber(WeekdayOf(Ymd(y, m, d))), tm.tm_wday) << y << '-' << m << '-' << d;
            }
        }
    }
}

// Month 13 of 2005 is January 2006, month 25 is January 2007, and day 0 is the last day of the
// month before.
TEST(WeekdayOf, NormalisesLikeMktime) {
    EXPECT_EQ(WeekdayOf(Ymd(2005, 3, 32)), WeekdayOf(Ymd(2005, 4, 1)));
    EXPECT_EQ(WeekdayOf(Ymd(2005, 13, 1)), WeekdayOf(Ymd(2006, 1, 1)));
    EXPECT_EQ(WeekdayOf(Ymd(2005, 25, 1)), WeekdayOf(Ymd(2007, 1, 1)));
    EXPECT_EQ(WeekdayOf(Ymd(2005, 0, 1)), WeekdayOf(Ymd(2004, 12, 1)));
    EXPECT_EQ(WeekdayOf(Ymd(2005, 1, 0)), WeekdayOf(Ymd(2004, 12, 31)));
    EXPECT_EQ(WeekdayOf(Ymd(1, 1, 1)), Weekday::kMonday);  // proleptic Gregorian: a Monday
}

TEST(Calendar, LeapYearsAndKeys) {
    EXPECT_EQ(MonthLength(Ym(2000, 2)), 29);
    EXPECT_EQ(MonthLength(Ym(2004, 2)), 29);
    // 2100 is divisible by 100 but not by 400, so it is not a leap year.
    EXPECT_EQ(MonthLength(Ym(2100, 2)), 28);
    EXPECT_EQ(MonthLength(Ym(2005, 2)), 28);
    EXPECT_EQ(MonthKey(Ym(2005, 3)), "200503");
    EXPECT_EQ(DayKey(Ymd(2005, 3, 21)), "20050321");
}

// The one reader of "YYYYMM": six digits naming a month of year 1 or later.
TEST(Calendar, ParseMonthKeyTakesSixDigitsOfAMonth) {
    EXPECT_EQ(ParseMonthKey("200503"), Ym(2005, 3));
    EXPECT_EQ(ParseMonthKey("000112"), Ym(1, 12));
    EXPECT_EQ(MonthKey(*ParseMonthKey("203812")), "203812");
    // Rejected in turn: empty, too short, too long, month 00, month 13, year 0, a space, a sign
    // and a letter.
    for (const char* bad : {"", "20053", "2005031", "200500", "200513", "000003", "2005 3", "+20503", "20050a"})
        EXPECT_EQ(ParseMonthKey(bad), std::nullopt) << bad;
}

// The strip's month and the single lookup tell the same lengths.
TEST(Calendar, MonthLengthsAgree) {
    for (int y : {1900, 2000, 2004, 2005, 2100}) {
        for (int m = 1; m <= 12; ++m) {
            // Days past four weeks, from how far the next month's first weekday moved on.
            const int extra =
                (WeekdayNumber(WeekdayOf(Ymd(y, m + 1, 1))) - WeekdayNumber(WeekdayOf(Ymd(y, m, 1))) + 7) % 7;
            EXPECT_EQ(MonthAt(Ym(y, m), HolidayCalendar{}).Length(), 28 + extra) << y << '-' << m;
            EXPECT_EQ(MonthLength(Ym(y, m)), 28 + extra) << y << '-' << m;
        }
    }
    // Unlike WeekdayOf, MonthLength does not normalise: an out-of-range month gives 0.
    EXPECT_EQ(MonthLength(Ym(2005, 0)), 0);
    EXPECT_EQ(MonthLength(Ym(2005, 13)), 0);
}

TEST(Calendar, WeekdayNamesAndDaysAfterRunOnModuloSeven) {
    EXPECT_EQ(WeekdayName(Weekday::kSunday), "日");
    EXPECT_EQ(WeekdayName(Weekday::kSaturday), "土");
    EXPECT_EQ(WeekdayAfter(Weekday::kSunday, 8), Weekday::kMonday);
    EXPECT_EQ(WeekdayAfter(Weekday::kSunday, -1), Weekday::kSaturday);
    // -15 days is -1 modulo 7, so Tuesday goes back to Monday.
    EXPECT_EQ(WeekdayAfter(Weekday::kTuesday, -15), Weekday::kMonday);
}

TEST(ReadToday, GivesTheClocksDate) {
    FixedClock clock(At(2005, 3, 21, 9, 15));
    int warnings = 0;
    EXPECT_EQ(ReadToday(clock, [&](std::string_view) { ++warnings; }), Ymd(2005, 3, 21));
    // 21 March 2005 is described as a Monday and a holiday, with no warning raised.
    EXPECT_EQ(HolidayCalendar{}.Describe(Ymd(2005, 3, 21)), (DateInfo{Ymd(2005, 3, 21), Weekday::kMonday, true}));
    EXPECT_EQ(warnings, 0);
}

TEST(ReadToday, AClockThatFailsShowsTheWeekdayWarning) {
    // A clock with no time makes ReadToday return nullopt and pass its fixed warning text to the
    // callback.
    FixedClock clock(std::nullopt);
    std::string shown;
    EXPECT_EQ(ReadToday(clock, [&](std::string_view text) { shown = text; }), std::nullopt);
    EXPECT_EQ(shown, "日付から曜日の取得に失敗しました．");
}

}  // namespace
}  // namespace pebble
