#include <gtest/gtest.h>

#include <ctime>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/month_calendar.hpp"
#include "platform/doubles/fixed_clock.hpp"

namespace pebble {
namespace {

// The arithmetic agrees with the C library's calendar on every day of a wide range.
TEST(WeekdayOf, AgreesWithMktimeEveryDay) {
    for (int y = 1901; y <= 2200; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= MonthLength(y, m); ++d) {
                std::tm tm{};
                tm.tm_year = y - 1900;
                tm.tm_mon = m - 1;
                tm.tm_mday = d;
                tm.tm_hour = 12;
                tm.tm_isdst = -1;
                ASSERT_NE(timegm(&tm), static_cast<std::time_t>(-1));
                ASSERT_EQ(WeekdayNumber(WeekdayOf(y, m, d)), tm.tm_wday) << y << '-' << m << '-' << d;
            }
        }
    }
}

TEST(WeekdayOf, NormalisesLikeMktime) {
    EXPECT_EQ(WeekdayOf(2005, 3, 32), WeekdayOf(2005, 4, 1));
    EXPECT_EQ(WeekdayOf(2005, 13, 1), WeekdayOf(2006, 1, 1));
    EXPECT_EQ(WeekdayOf(2005, 1, 0), WeekdayOf(2004, 12, 31));
    EXPECT_EQ(WeekdayOf(1, 1, 1), Weekday::kMonday);  // proleptic Gregorian: a Monday
}

TEST(Calendar, LeapYearsAndKeys) {
    EXPECT_EQ(MonthLength(2000, 2), 29);
    EXPECT_EQ(MonthLength(2004, 2), 29);
    EXPECT_EQ(MonthLength(2100, 2), 28);
    EXPECT_EQ(MonthLength(2005, 2), 28);
    EXPECT_EQ(MonthKey(2005, 3), "200503");
    EXPECT_EQ(DayKey(2005, 3, 21), "20050321");
}

// The month table, the strip's month and the single lookup tell the same lengths.
TEST(Calendar, MonthLengthsAgree) {
    for (int y : {1900, 2000, 2004, 2005, 2100}) {
        const MonthLengths lengths = MonthLengthsOf(y);
        EXPECT_EQ(MonthAt(y, 2, 1, HolidayCalendar{}).monthLength, lengths) << y;
        for (int m = 1; m <= 12; ++m) {
            // Days past four weeks, from how far the next month's first weekday moved on.
            const int extra = (WeekdayNumber(WeekdayOf(y, m + 1, 1)) - WeekdayNumber(WeekdayOf(y, m, 1)) + 7) % 7;
            EXPECT_EQ(lengths[static_cast<std::size_t>(m)], 28 + extra) << y << '-' << m;
            EXPECT_EQ(MonthLength(y, m), 28 + extra) << y << '-' << m;
        }
    }
    EXPECT_EQ(MonthLength(2005, 0), 0);
    EXPECT_EQ(MonthLength(2005, 13), 0);
}

TEST(Calendar, WeekdayNamesAndDaysAfterRunOnModuloSeven) {
    EXPECT_EQ(WeekdayName(Weekday::kSunday), "日");
    EXPECT_EQ(WeekdayName(Weekday::kSaturday), "土");
    EXPECT_EQ(WeekdayAfter(Weekday::kSunday, 8), Weekday::kMonday);
    EXPECT_EQ(WeekdayAfter(Weekday::kSunday, -1), Weekday::kSaturday);
    EXPECT_EQ(WeekdayAfter(Weekday::kTuesday, -15), Weekday::kMonday);
}

TEST(ReadToday, FillsTheRecordFromTheClock) {
    FixedClock clock(LocalTime{2005, 3, 21, 9, 15, 0});
    DateInfo today;
    int warnings = 0;
    ReadToday(
        clock, today, [&](std::string_view) { ++warnings; }, HolidayCalendar{});
    EXPECT_EQ(today, (DateInfo{2005, 3, 21, Weekday::kMonday, "200503", "20050321", 1}));
    EXPECT_EQ(warnings, 0);
}

TEST(ReadToday, AClockThatFailsShowsTheWeekdayWarning) {
    FixedClock clock(std::nullopt);
    DateInfo today{2005, 3, 21, Weekday::kMonday, "200503", "20050321", 1};
    std::string shown;
    ReadToday(
        clock, today, [&](std::string_view text) { shown = text; }, HolidayCalendar{});
    EXPECT_EQ(shown, "日付から曜日の取得に失敗しました．");
    EXPECT_EQ(today.dayKey, "20050321");
}

}  // namespace
}  // namespace pebble
