#include "core/calendar/lunisolar.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>

namespace pebble {

void PrintTo(const LunarDate& lunar, std::ostream* out) { *out << LunarDateText(lunar); }

namespace {

using namespace std::chrono;

std::string Text(const year_month_day& date) {
    const auto almanac = AlmanacOf(date);
    return almanac ? AlmanacLine(*almanac) : "none";
}

// Each day of 1955-2100 once, in order.
template <class F>
void ForEveryDay(F f) {
    for (sys_days d{Ymd(1955, 1, 1)}; d <= sys_days{Ymd(2100, 12, 31)}; d += days{1}) f(year_month_day{d});
}

// Events within minutes of JST midnight, on the dates the almanacs print;
// short solar and lunar series put them on the neighbouring date.
TEST(Lunisolar, EventsNearMidnightFallOnTheirPublishedDates) {
    const struct {
        year_month_day date;
        const char* line;
    } cases[] = {
        {Ymd(2005, 12, 1), "旧10月30日　先負"},  // new moon 2005-12-02 00:00:56
        {Ymd(2005, 12, 2), "旧11月1日　大安"},
        {Ymd(2012, 6, 19), "旧4月30日　先負"},  // new moon 2012-06-20 00:02:06
        {Ymd(2012, 6, 20), "旧5月1日　大安"},
        {Ymd(2017, 2, 26), "旧2月1日　友引"},  // new moon 2017-02-26 23:58:23
        {Ymd(2017, 2, 25), "旧1月29日　大安"},
        {Ymd(2051, 11, 3), "旧10月1日　仏滅"},          // new moon 2051-11-03 23:59:17
        {Ymd(2019, 11, 22), "旧10月26日　大安　小雪"},  // 23:58:55
        {Ymd(2023, 6, 21), "旧5月4日　友引　夏至"},     // 23:57:48
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(c.date), c.line) << static_cast<sys_days>(c.date).time_since_epoch().count();
    EXPECT_EQ(Text(Ymd(2019, 11, 23)), "旧10月27日　赤口");
    EXPECT_EQ(Text(Ymd(2023, 6, 22)), "旧5月5日　先負");
}

// Leap months by the year in which they start: the published list.
TEST(Lunisolar, LeapMonthsAreThePublishedOnes) {
    const std::map<int, int> published{
        {1960, 6}, {1963, 4}, {1966, 3}, {1968, 7}, {1971, 5}, {1974, 4}, {1976, 8}, {1979, 6},  {1982, 4}, {1984, 10},
        {1987, 6}, {1990, 5}, {1993, 3}, {1995, 8}, {1998, 5}, {2001, 4}, {2004, 2}, {2006, 7},  {2009, 5}, {2012, 3},
        {2014, 9}, {2017, 5}, {2020, 4}, {2023, 2}, {2025, 6}, {2028, 5}, {2031, 3}, {2033, 11}, {2036, 6}, {2039, 5}};
    std::map<int, int> found;
    ForEveryDay([&](const year_month_day& date) {
        const int y = static_cast<int>(date.year());
        if (y < 1960 || y > 2040) return;
        const AlmanacDay a = *AlmanacOf(date);
        if (a.lunar.leap && a.lunar.day == 1) {
            EXPECT_FALSE(found.contains(y)) << y;
            found[y] = a.lunar.month;
        }
    });
    EXPECT_EQ(found, published);
}

// 1965-66 and 2033-34: months without a principal term that are not leap
// months, and the leap 11th month of 2033 that the Tenpō rule cannot name.
// The 閏11月 reading of 2033-34: 8月 from 25 August 2033 holds no principal
// term and is no leap month.
TEST(Lunisolar, TheHardYears) {
    const struct {
        year_month_day date;
        LunarDate lunar;
    } cases[] = {
        {Ymd(1965, 9, 25), {9, false, 1}},  {Ymd(1965, 11, 23), {11, false, 1}}, {Ymd(1966, 4, 21), {3, true, 1}},
        {Ymd(1966, 5, 20), {4, false, 1}},  {Ymd(1985, 2, 20), {1, false, 1}},   {Ymd(2033, 8, 25), {8, false, 1}},
        {Ymd(2033, 9, 23), {9, false, 1}},  {Ymd(2033, 10, 23), {10, false, 1}}, {Ymd(2033, 11, 22), {11, false, 1}},
        {Ymd(2033, 12, 22), {11, true, 1}}, {Ymd(2034, 1, 20), {12, false, 1}},  {Ymd(2034, 2, 19), {1, false, 1}},
        {Ymd(2053, 2, 19), {1, false, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AlmanacOf(c.date)->lunar, c.lunar)
            << static_cast<int>(c.date.year()) << '-' << static_cast<unsigned>(c.date.month()) << '-'
            << static_cast<unsigned>(c.date.day());
    }
}

// Over the whole range: months of 29 or 30 days in order, 冬至 in the 11th
// month, the other principal terms of the Tenpō rule where it has an answer,
// the 六曜 rule, and every term once a year.
TEST(Lunisolar, EveryDayFollowsTheRules) {
    const std::map<std::string, int> tenpo{{"春分", 2}, {"夏至", 5}, {"秋分", 8}, {"冬至", 11}};
    std::map<int, std::set<std::string>> termsOfYear;
    std::optional<AlmanacDay> previous;
    int lunarMonthLength = 0;  // 0 until the first new moon
    int faults = 0;
    ForEveryDay([&](const year_month_day& date) {
        if (faults > 3) return;
        const AlmanacDay a = *AlmanacOf(date);
        const int y = static_cast<int>(date.year());
        const auto fault = [&](const char* what) {
            ADD_FAILURE() << what << ' ' << y << '-' << static_cast<unsigned>(date.month()) << '-'
                          << static_cast<unsigned>(date.day());
            ++faults;
        };
        if (static_cast<int>(a.rokuyo) != (a.lunar.month + a.lunar.day) % 6) fault("rokuyo");
        if (previous && a.lunar.day == 1) {
            if (lunarMonthLength != 0 && lunarMonthLength != 29 && lunarMonthLength != 30) fault("month length");
            const bool repeated = a.lunar.month == previous->lunar.month;
            if (repeated ? !a.lunar.leap || previous->lunar.leap
                         : a.lunar.leap || a.lunar.month != previous->lunar.month % 12 + 1) {
                fault("month order");
            }
            lunarMonthLength = 1;
        } else if (previous) {
            if (a.lunar.day != previous->lunar.day + 1 || a.lunar.month != previous->lunar.month) fault("day order");
            if (lunarMonthLength != 0) ++lunarMonthLength;
        }
        if (!a.solarTerm.empty()) {
            if (!termsOfYear[y].insert(std::string(a.solarTerm)).second) fault("term twice");
            const auto rule = tenpo.find(std::string(a.solarTerm));
            // 2033: 秋分 falls in the 9th month; the Tenpō rule has no answer there.
            const bool noAnswer = y == 2033 && a.solarTerm == "秋分";
            if (rule != tenpo.end() && !noAnswer && (a.lunar.month != rule->second || a.lunar.leap)) fault("Tenpō");
        }
        previous = a;
    });
    for (const auto& [y, terms] : termsOfYear) EXPECT_EQ(terms.size(), 24u) << y;
}

TEST(Lunisolar, MonthFormAndDateFormAgreeAndTheRangeEnds) {
    const AlmanacMonth dec = AlmanacMonthOf(year{2033} / 12);
    ASSERT_EQ(dec.length, 31);
    for (unsigned d = 1; d <= 31; ++d) EXPECT_EQ(dec.days[d - 1], *AlmanacOf(Ymd(2033, 12, d)));
    EXPECT_EQ(Text(Ymd(2033, 12, 21)), "旧11月30日　仏滅　冬至");
    EXPECT_EQ(Text(Ymd(2033, 12, 22)), "旧閏11月1日　大安");
    EXPECT_EQ(AlmanacMonthOf(year{1954} / 12).length, 0);
    EXPECT_EQ(AlmanacMonthOf(year{2101} / 1).length, 0);
    EXPECT_FALSE(AlmanacOf(Ymd(2026, 2, 30)));
    EXPECT_TRUE(AlmanacOf(Ymd(2100, 12, 31)));
}

}  // namespace
}  // namespace pebble
