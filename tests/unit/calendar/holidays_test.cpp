/*
 * Tests for HolidayCalendar under the Fixed rule set. Its month marking must equal an official
 * list of holidays for 2003–2006, and its month form must agree day by day with IsHoliday for
 * 2000–2100. Further cases cover Sundays, substitutes, days between holidays and years past the
 * list, and EquinoxDay is checked against known equinox days.
 */
#include "core/calendar/holidays.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace pebble {
namespace {

// These cases are the 2003-2006 rule set's; today's law is the default.
class Holidays : public ::testing::Test {
protected:
    // Each test builds its months and dates under this one Fixed calendar.
    const HolidayCalendar fixed_{HolidayLaw::Fixed};
};

TEST_F(Holidays, EqualTheOfficialList2003To2006) {
    // PEBBLE_FIXTURES supplies the fixture directory when the test is built.
    std::ifstream in(PEBBLE_FIXTURES "/holidays_2003_2006.txt");
    ASSERT_TRUE(in);
    std::set<std::string> official;
    for (std::string line; std::getline(in, line);) {
        // Blank lines and lines starting with '#' are not dates.
        if (!line.empty() && line[0] != '#') official.insert(line);
    }
    // A fixed count catches a fixture that is cut short or has extra lines.
    ASSERT_EQ(official.size(), 59u);
    std::set<std::string> marked;
    for (int y = 2003; y <= 2006; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const MonthCalendar cal = MonthAt(Ym(y, m), fixed_);
            for (int d = 1; d <= cal.Length(); ++d) {
                // A holiday on a Sunday is marked kSunday, as with 1 January 2006 below, so it
                // never enters this set.
                if (cal.dayState[static_cast<std::size_t>(d - 1)] != DayState::kHoliday) continue;
                char buf[32];
                // The format must match the fixture lines, zero-padded year-month-day.
                std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
                marked.insert(buf);
            }
        }
    }
    // Set equality fails on both missing and extra days.
    EXPECT_EQ(marked, official);
}

TEST_F(Holidays, MonthFormAndDateFormAgree2000To2100) {
    for (int y = 2000; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const MonthCalendar cal = MonthAt(Ym(y, m), fixed_);
            for (int d = 1; d <= cal.Length(); ++d) {
                const bool month = cal.dayState[static_cast<std::size_t>(d - 1)] == DayState::kHoliday;
                // ASSERT stops at the first mismatch instead of flooding the output over a
                // century.
                ASSERT_EQ(month, fixed_.IsHoliday(Ymd(y, m, d))) << y << '-' << m << '-' << d;
            }
        }
    }
}

TEST_F(Holidays, EdgeCases) {
    struct Case {
        int year, month, day;
        DayState state;
    };
    const Case cases[] = {
        {2006, 1, 1, DayState::kSunday},    {2006, 1, 2, DayState::kHoliday},
        {2006, 1, 9, DayState::kHoliday},                                       // 1 January a Sunday
        {2005, 3, 20, DayState::kSunday},   {2005, 3, 21, DayState::kHoliday},  // equinox on a Sunday
        {2009, 9, 21, DayState::kHoliday},  {2009, 9, 22, DayState::kWeekday},
        {2009, 9, 23, DayState::kHoliday},  // no citizens' holiday
        {2008, 5, 3, DayState::kHoliday},   {2008, 5, 4, DayState::kSunday},
        {2008, 5, 5, DayState::kHoliday},   {2008, 5, 6, DayState::kWeekday},
        {2007, 11, 3, DayState::kHoliday},  {2007, 11, 5, DayState::kWeekday},  // Saturday: no substitute
        {2026, 12, 23, DayState::kHoliday},                                     // the rules apply to every year
        {2100, 3, 20, DayState::kHoliday},                                      // vernal equinox 2100 (a Saturday)
    };
    for (const auto& c : cases) {
        const MonthCalendar cal = MonthAt(Ym(c.year, c.month), fixed_);
        // States are indexed by day minus one.
        EXPECT_EQ(cal.dayState[static_cast<std::size_t>(c.day - 1)], c.state)
            << c.year << '-' << c.month << '-' << c.day;
    }
    // The date form agrees: 20 March 2005, a Sunday, is not a holiday, and its substitute on the
    // 21st is.
    EXPECT_EQ(fixed_.IsHoliday(Ymd(2005, 3, 20)), false);
    EXPECT_EQ(fixed_.IsHoliday(Ymd(2005, 3, 21)), true);
}

TEST_F(Holidays, EquinoxFormula) {
    struct Case {
        int year, vernal, autumnal;
    };
    const Case cases[] = {
        {2005, 20, 23}, {2010, 21, 23}, {2012, 20, 22}, {1979, 20, 23}, {2099, 20, 23}, {2100, 20, 23},
    };
    for (const auto& c : cases) {
        // EquinoxDay gives the day of the month, in March for kVernal and in September for
        // kAutumnal.
        EXPECT_EQ(EquinoxDay(c.year, kVernal), c.vernal) << c.year;
        EXPECT_EQ(EquinoxDay(c.year, kAutumnal), c.autumnal) << c.year;
    }
}

}  // namespace
}  // namespace pebble
