#include "core/calendar/holidays_current.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "core/calendar/holidays.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using Numbers = std::tuple<int, int, int>;

// The official list: "YYYY/M/D,name" lines; anything else is a header.
std::map<Numbers, std::string> OfficialList() {
    std::ifstream in(PEBBLE_FIXTURES "/holidays/japan_1955_2027.csv");
    std::map<Numbers, std::string> days;
    for (std::string line; std::getline(in, line);) {
        int y = 0, m = 0, d = 0;
        if (std::sscanf(line.c_str(), "%d/%d/%d,", &y, &m, &d) == 3) days[{y, m, d}] = line.substr(line.find(',') + 1);
    }
    return days;
}

constexpr HolidayCalendar kCurrent{HolidayLaw::Current};
constexpr HolidayCalendar kFixed{HolidayLaw::Fixed};

TEST(HolidayLaw, CurrentLawEqualsTheOfficialList1955To2027) {
    const std::map<Numbers, std::string> official = OfficialList();
    ASSERT_GT(official.size(), 1000u);
    for (int y = 1955; y <= 2027; ++y) {
        for (int m = 1; m <= 12; ++m) {
            const MonthCalendar cal = MonthAt(Ym(y, m), kCurrent);
            for (int d = 1; d <= cal.Length(); ++d) {
                const bool listed = official.count({y, m, d}) != 0;
                const bool sunday = WeekdayOf(Ymd(y, m, d)) == Weekday::kSunday;
                const DayState state = cal.StateOf(d);
                ASSERT_EQ(state == DayState::kHoliday, listed && !sunday) << y << '-' << m << '-' << d;
                ASSERT_EQ(kCurrent.IsHoliday(Ymd(y, m, d)), listed && !sunday) << y << '-' << m << '-' << d;
                ASSERT_EQ(kCurrent.IsDayOff(Ymd(y, m, d)), listed) << y << '-' << m << '-' << d;
                if (sunday) {
                    ASSERT_EQ(state, DayState::kSunday) << y << '-' << m << '-' << d;
                }
                // The list calls substitute and citizens' holidays alike "休日", and
                // the two days of the 2019 accession "休日（祝日扱い）".
                const std::string name{kCurrent.HolidayName(Ymd(y, m, d))};
                const auto entry = official.find({y, m, d});
                const std::string listedName = entry == official.end() ? "" : entry->second;
                if (listedName == "休日") {
                    ASSERT_TRUE(name == kSubstituteHoliday || name == kCitizensHoliday) << y << '-' << m << '-' << d;
                } else if (listedName != "休日（祝日扱い）") {
                    ASSERT_EQ(name, listedName) << y << '-' << m << '-' << d;
                }
            }
        }
    }
}

TEST(HolidayLaw, MonthFormAndDateFormAgree1948To2100UnderBothLaws) {
    for (const HolidayCalendar law : {kFixed, kCurrent}) {
        for (int y = 1948; y <= 2100; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const MonthCalendar cal = MonthAt(Ym(y, m), law);
                for (int d = 1; d <= cal.Length(); ++d) {
                    const bool month = cal.dayState[static_cast<std::size_t>(d - 1)] == DayState::kHoliday;
                    ASSERT_EQ(month, law.IsHoliday(Ymd(y, m, d)))
                        << static_cast<int>(law.Law()) << ' ' << y << '-' << m << '-' << d;
                }
            }
        }
    }
}

TEST(HolidayLaw, AmendmentsOutsideTheOfficialList) {
    struct Case {
        int year, month, day;
        bool current, fixed;
    };
    const Case cases[] = {
        {1948, 5, 5, false, true},                                 // before the law took effect
        {1948, 9, 23, true, true},                                 // the first autumnal equinox under the law
        {1948, 11, 23, true, true},  {1950, 2, 11, false, true},   // National Foundation Day only from 1967
        {1950, 12, 23, false, true}, {2026, 12, 23, false, true},  // no longer the Emperor's Birthday
        {2026, 2, 23, true, false},  {2026, 9, 22, true, false},   // between two holidays
        {2026, 5, 6, true, false},                                 // 3 May a Sunday: the first free day after 5 May
        {2032, 9, 21, true, false},  // projected: Respect for the Aged Day 20th, equinox 22nd
        {2100, 3, 20, true, true},   // the equinox formula's constants from 2100
        {2100, 8, 11, true, false},  {2026, 2, 30, false, false},  // not a date
    };
    for (const auto& c : cases) {
        EXPECT_EQ(kCurrent.IsHoliday(Ymd(c.year, c.month, c.day)), c.current)
            << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(kFixed.IsHoliday(Ymd(c.year, c.month, c.day)), c.fixed) << c.year << '-' << c.month << '-' << c.day;
    }
}

TEST(HolidayLaw, NamesOfTheDaysOffThatFollowFromOthers) {
    struct Case {
        int year, month, day;
        std::string_view current, fixed;
    };
    const Case cases[] = {
        {2024, 2, 12, "振替休日", "振替休日"},  // 11 February a Sunday
        {2019, 4, 30, "国民の休日", ""},        // between accession day and Showa Day
        {2019, 5, 1, "天皇の即位の日", ""},
        {2019, 5, 6, "振替休日", "振替休日"},  // 5 May a Sunday
        {2026, 9, 22, "国民の休日", ""},       // Respect for the Aged Day 21st, equinox 23rd
        {1998, 5, 4, "振替休日", "振替休日"},  // 3 May a Sunday
        {2005, 5, 4, "国民の休日", "国民の休日"},
        {2024, 2, 11, "建国記念の日", "建国記念の日"},  // a Sunday holiday keeps its name
        {2026, 4, 29, "昭和の日", "みどりの日"},
        {2026, 5, 4, "みどりの日", "振替休日"},  // 3 May a Sunday
        {2026, 1, 12, "成人の日", "成人の日"},
        {2026, 10, 12, "スポーツの日", "体育の日"},
        {2026, 12, 23, "", "天皇誕生日"},
        {2026, 2, 23, "天皇誕生日", ""},
        {2026, 2, 30, "", ""},  // not a date
        {2026, 2, 24, "", ""},
    };
    for (const auto& c : cases) {
        const auto date = Ymd(c.year, c.month, c.day);
        EXPECT_EQ(kCurrent.HolidayName(date), c.current) << c.year << '-' << c.month << '-' << c.day;
        EXPECT_EQ(kFixed.HolidayName(date), c.fixed) << c.year << '-' << c.month << '-' << c.day;
    }
    // Under the fixed rules too, a name exactly on the days off.
    for (int y = 1990; y <= 2100; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= MonthLength(Ym(y, m)); ++d) {
                ASSERT_EQ(!kFixed.HolidayName(Ymd(y, m, d)).empty(), kFixed.IsDayOff(Ymd(y, m, d)))
                    << y << '-' << m << '-' << d;
            }
        }
    }
}

TEST(HolidayLaw, TheCalendarHandedInReachesTheDateAndTheMonth) {
    EXPECT_FALSE(kFixed.Describe(Ymd(2026, 8, 11)).holiday);
    EXPECT_TRUE(kCurrent.Describe(Ymd(2026, 8, 11)).holiday);
    EXPECT_EQ(MonthAt(Ym(2026, 8), kFixed).dayState[10], DayState::kWeekday);
    EXPECT_EQ(MonthAt(Ym(2026, 8), kCurrent).dayState[10], DayState::kHoliday);
    // The settings' value 1 is today's law; anything else the fixed rules.
    EXPECT_EQ(HolidayLawOfSetting(1), HolidayLaw::Current);
    EXPECT_EQ(HolidayLawOfSetting(0), HolidayLaw::Fixed);
}

}  // namespace
}  // namespace pebble
