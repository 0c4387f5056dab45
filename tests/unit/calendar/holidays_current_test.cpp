#include "core/calendar/holidays_current.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <tuple>

#include "core/calendar/holidays.hpp"

namespace pebble {
namespace {

using Ymd = std::tuple<int, int, int>;

// The official list: "YYYY/M/D,name" lines; anything else is a header.
std::set<Ymd> OfficialList() {
    std::ifstream in(PEBBLE_FIXTURES "/holidays/japan_1955_2027.csv");
    std::set<Ymd> days;
    for (std::string line; std::getline(in, line);) {
        int y = 0, m = 0, d = 0;
        if (std::sscanf(line.c_str(), "%d/%d/%d,", &y, &m, &d) == 3) days.emplace(y, m, d);
    }
    return days;
}

class HolidayLawTest : public ::testing::Test {
protected:
    void TearDown() override { SetHolidayLaw(HolidayLaw::Current); }
};

TEST_F(HolidayLawTest, CurrentLawEqualsTheOfficialList1955To2027) {
    const std::set<Ymd> official = OfficialList();
    ASSERT_GT(official.size(), 1000u);
    SetHolidayLaw(HolidayLaw::Current);
    for (int y = 1955; y <= 2027; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const MonthCalendar cal = MonthAt(y, m);
            for (int d = 1; d <= cal.Length(); ++d) {
                const bool listed = official.count({y, m, d}) != 0;
                const bool sunday = WeekdayOf(y, m, d) == Weekday::kSunday;
                const int state = cal.dayState[static_cast<std::size_t>(d - 1)];
                ASSERT_EQ(state == kHoliday, listed && !sunday) << y << '-' << m << '-' << d;
                ASSERT_EQ(IsHoliday(y, m, d), listed && !sunday) << y << '-' << m << '-' << d;
                ASSERT_EQ(IsDayOffCurrent(y, m, d), listed) << y << '-' << m << '-' << d;
                if (sunday) {
                    ASSERT_EQ(state, kSunday) << y << '-' << m << '-' << d;
                }
            }
        }
    }
}

TEST_F(HolidayLawTest, MonthFormAndDateFormAgree1948To2100UnderBothLaws) {
    for (HolidayLaw law : {HolidayLaw::Fixed, HolidayLaw::Current}) {
        SetHolidayLaw(law);
        for (int y = 1948; y <= 2100; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const MonthCalendar cal = MonthAt(y, m);
                for (int d = 1; d <= cal.Length(); ++d) {
                    const bool month = cal.dayState[static_cast<std::size_t>(d - 1)] == kHoliday;
                    ASSERT_EQ(month, IsHoliday(y, m, d)) << static_cast<int>(law) << ' ' << y << '-' << m << '-' << d;
                }
            }
        }
    }
}

TEST_F(HolidayLawTest, AmendmentsOutsideTheOfficialList) {
    struct Case {
        int year, month, day;
        bool current, fixed;
    };
    const Case cases[] = {
        {1948, 5, 5, false, true},     // before the law took effect
        {1948, 9, 23, true, true},     // the first autumnal equinox under the law
        {1948, 11, 23, true, true},
        {1950, 2, 11, false, true},    // National Foundation Day only from 1967
        {1950, 12, 23, false, true},
        {2026, 12, 23, false, true},   // no longer the Emperor's Birthday
        {2026, 2, 23, true, false},
        {2026, 9, 22, true, false},    // between two holidays
        {2026, 5, 6, true, false},     // 3 May a Sunday: the first free day after 5 May
        {2032, 9, 21, true, false},    // projected: Respect for the Aged Day 20th, equinox 22nd
        {2100, 3, 20, true, true},     // the equinox formula's constants from 2100
        {2100, 8, 11, true, false},
        {2026, 2, 30, false, false},   // not a date
    };
    for (const auto& c : cases) {
        SetHolidayLaw(HolidayLaw::Current);
        EXPECT_EQ(IsHoliday(c.year, c.month, c.day), c.current) << c.year << '-' << c.month << '-' << c.day;
        SetHolidayLaw(HolidayLaw::Fixed);
        EXPECT_EQ(IsHoliday(c.year, c.month, c.day), c.fixed) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST_F(HolidayLawTest, ActiveLawReachesTheDateRecord) {
    SetHolidayLaw(HolidayLaw::Fixed);
    DateInfo date{2026, 8, 11, Weekday::kSunday, "", "", 0};
    CompleteDate(date);
    EXPECT_EQ(date.holiday, 0);
    SetHolidayLaw(HolidayLaw::Current);
    CompleteDate(date);
    EXPECT_EQ(date.holiday, 1);
}

}  // namespace
}  // namespace pebble
