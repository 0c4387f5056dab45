#include <gtest/gtest.h>

#include <ctime>

#include "core/calendar/date_info.hpp"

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
                ASSERT_EQ(WeekdayOf(y, m, d), tm.tm_wday) << y << '-' << m << '-' << d;
            }
        }
    }
}

TEST(WeekdayOf, NormalisesLikeMktime) {
    EXPECT_EQ(WeekdayOf(2005, 3, 32), WeekdayOf(2005, 4, 1));
    EXPECT_EQ(WeekdayOf(2005, 13, 1), WeekdayOf(2006, 1, 1));
    EXPECT_EQ(WeekdayOf(2005, 1, 0), WeekdayOf(2004, 12, 31));
    EXPECT_EQ(WeekdayOf(1, 1, 1), 1);  // proleptic Gregorian: a Monday
}

TEST(Calendar, LeapYearsAndKeys) {
    EXPECT_EQ(MonthLength(2000, 2), 29);
    EXPECT_EQ(MonthLength(2004, 2), 29);
    EXPECT_EQ(MonthLength(2100, 2), 28);
    EXPECT_EQ(MonthLength(2005, 2), 28);
    EXPECT_EQ(MonthKey(2005, 3), "200503");
    EXPECT_EQ(DayKey(2005, 3, 21), "20050321");
}

TEST(ReadToday, FillsTheRecordFromTheClock) {
    FixedClock clock(LocalTime{2005, 3, 21, 9, 15, 0});
    DateInfo today;
    int warnings = 0;
    ReadToday(clock, today, [&](std::string_view) { ++warnings; });
    EXPECT_EQ(today, (DateInfo{2005, 3, 21, 1, "200503", "20050321", 1}));
    EXPECT_EQ(warnings, 0);
}

TEST(ReadToday, AClockThatFailsShowsTheWeekdayWarning) {
    FixedClock clock(std::nullopt);
    DateInfo today{2005, 3, 21, 1, "200503", "20050321", 1};
    std::string shown;
    ReadToday(clock, today, [&](std::string_view text) { shown = text; });
    EXPECT_EQ(shown, "日付から曜日の取得に失敗しました．");
    EXPECT_EQ(today.dayKey, "20050321");
}

}  // namespace
}  // namespace pebble
