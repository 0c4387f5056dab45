/*
 * Checks the colour-name helpers of the day editor: which names are built in for each colour
 * group, which default background and text names a day gets from its date, weekday and holiday
 * flag, and the RGB value behind a name.
 */
#include "core/dialog_logic/color_names.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(IsBuiltInColorName, ExactAndPerGroup) {
    struct Case {
        ColorGroup group;
        const char* name;
        bool builtIn;
    };
    // Matching is exact and case-sensitive, so "Normal" and "normal " miss. "today" is built in
    // only for buttons, and "Sunday" and "holiday" only for fonts.
    const Case cases[] = {
        {ColorGroup::Button, "normal", true},   {ColorGroup::Button, "today", true},
        {ColorGroup::Button, "Sunday", false},  {ColorGroup::Button, "holiday", false},
        {ColorGroup::Font, "normal", true},     {ColorGroup::Font, "Saturday", true},
        {ColorGroup::Font, "Sunday", true},     {ColorGroup::Font, "holiday", true},
        {ColorGroup::Font, "today", false},     {ColorGroup::Button, "Normal", false},
        {ColorGroup::Button, "normal ", false}, {ColorGroup::Font, "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsBuiltInColorName(c.group, c.name), c.builtIn) << c.name;
}

TEST(DefaultNames, TodayHolidayAndWeekdays) {
    const DateInfo today{Ymd(2005, 3, 15), Weekday::kTuesday, false};
    DateInfo other = today;
    other.date = Ymd(2005, 4, 15);  // same day number, another month
    // The background is "today" only when the whole date matches, so 15 April gets "normal"
    // although it shares the day number.
    EXPECT_EQ(DefaultBackgroundName(today, today), "today");
    EXPECT_EQ(DefaultBackgroundName(other, today), "normal");

    DateInfo d{Ymd(2005, 3, 20), Weekday::kSunday, true};  // a Sunday that is a holiday
    // The holiday flag wins over the weekday. Without it come "Sunday", "Saturday", and "normal"
    // for other weekdays.
    EXPECT_EQ(DefaultTextName(d), "holiday");
    d.holiday = false;
    EXPECT_EQ(DefaultTextName(d), "Sunday");
    d.weekday = Weekday::kSaturday;
    EXPECT_EQ(DefaultTextName(d), "Saturday");
    d.weekday = Weekday::kWednesday;
    EXPECT_EQ(DefaultTextName(d), "normal");
}

TEST(BuiltInColor, ValuesOfTheBuiltInsElseBlack) {
    EXPECT_EQ(BuiltInColor(ColorGroup::Button, "normal"), Rgb(192, 192, 192));
    EXPECT_EQ(BuiltInColor(ColorGroup::Font, "Sunday"), Rgb(255, 0, 0));
    EXPECT_EQ(BuiltInColor(ColorGroup::Font, "Saturday"), Rgb(0, 0, 255));
    EXPECT_EQ(BuiltInColor(ColorGroup::Font, "holiday"), Rgb(255, 0, 255));
    // A name with no built-in value gives black.
    EXPECT_EQ(BuiltInColor(ColorGroup::Font, "pink"), Rgb(0, 0, 0));
}

}  // namespace
}  // namespace pebble
