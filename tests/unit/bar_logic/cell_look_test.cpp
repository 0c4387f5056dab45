/*
 * Tests for the colours of the strip's day cells. A day's kind sets its caption colour. A day's
 * record names a face colour and a caption colour, which are looked up in a ColorTable with
 * fallbacks when a name is missing. For a shown month, each weekday cell gets a look in which only
 * today's cell is highlighted. BuiltIns fills two user colours and then calls SetBuiltIns, and the
 * later cases rely on what that call adds.
 */
#include "core/bar_logic/cell_look.hpp"
#include "core/calendar/holidays.hpp"
#include "support/dates.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

// Only "green" and "white" are set here, so the "today" and "Sunday" entries the cases expect come
// from SetBuiltIns.
ColorTable BuiltIns() {
    ColorTable t;
    t.buttonColors["green"] = Rgb(0, 200, 0);
    t.fontColors["white"] = Rgb(255, 255, 255);
    t.SetBuiltIns();
    return t;
}

TEST(CellLook, TextKindColours) {
    const std::pair<DayState, ColorRef> cases[] = {{DayState::kWeekday, Rgb(0, 0, 0)},
                                                   {DayState::kSaturday, Rgb(0, 0, 255)},
                                                   {DayState::kSunday, Rgb(255, 0, 0)},
                                                   {DayState::kHoliday, Rgb(255, 0, 255)}};
    // The kind is streamed as an int so that a failure shows which case broke.
    for (const auto& [kind, color] : cases) EXPECT_EQ(TextKindColor(kind), color) << static_cast<int>(kind);
}

TEST(CellLook, DayCellColoursFromRecordAndTable) {
    ColorTable table = BuiltIns();
    DayRecord record;
    struct Case {
        const char* button;
        const char* font;
        DayCellColors expected;
    };
    // The third field is true where both names resolve in the table and false where they do not,
    // including the empty names.
    const Case cases[] = {
        {"green", "white", {Rgb(0, 200, 0), Rgb(255, 255, 255), true}},
        {"today", "Sunday", {Rgb(255, 255, 153), Rgb(255, 0, 0), true}},
        // Names the table lacks: dark grey face, the caption keeps its kind colour.
        {"removed", "removed", {kMissingColor, kMissingColor, false}},
        {"", "", {kMissingColor, kMissingColor, false}},
    };
    for (const Case& c : cases) {
        // One record is reused across cases; only its two names change.
        record.buttonName = c.button;
        record.fontName = c.font;
        EXPECT_EQ(DayCellColorsFor(table, &record), c.expected) << c.button << "/" << c.font;
    }
    // With no record, the face is grey 192 and the caption black, and the flag stays false.
    EXPECT_EQ(DayCellColorsFor(table, nullptr), (DayCellColors{Rgb(192, 192, 192), Rgb(0, 0, 0), false}));
}

TEST(CellLook, DayWithoutRecordRestoresAMissingNormalFace) {
    ColorTable table;  // neither "normal" present
    // Called on an empty table, the lookup still yields grey 192 and black.
    EXPECT_EQ(DayCellColorsFor(table, nullptr), (DayCellColors{Rgb(192, 192, 192), Rgb(0, 0, 0), false}));
    // That same call stores the grey face under the button name "normal", so a later Find sees it,
    // while no font "normal" is added.
    EXPECT_EQ(table.Find(ColorGroup::Button, "normal"), Rgb(192, 192, 192));
    EXPECT_FALSE(table.Find(ColorGroup::Font, "normal"));
}

TEST(CellLook, OnlyTodaysOwnWeekdayCellIsHighlighted) {
    const ColorTable table = BuiltIns();
    // Today is 31 March 2005, inside the shown month.
    const DateInfo today = HolidayCalendar{}.Describe(Ymd(2005, 3, 31));
    MonthCalendar shown = MonthAt(Ym(2005, 3), HolidayCalendar{});

    // Looks are indexed by day minus one, so index 30 is the 31st.
    auto looks = WeekdayCellLooks(shown, today, table);
    for (int d = 1; d <= 31; ++d) {
        const auto& look = looks[static_cast<std::size_t>(d - 1)];
        // Only today's cell is plain and gets the yellow face; every other day keeps grey 192 and
        // its calendar state as the text kind.
        EXPECT_EQ(look.plain, d == 31) << d;
        EXPECT_EQ(look.back, d == 31 ? Rgb(255, 255, 153) : Rgb(192, 192, 192)) << d;
        EXPECT_EQ(look.textKind, shown.dayState[static_cast<std::size_t>(d - 1)]) << d;
    }
    // Index 20 is the 21st.
    EXPECT_EQ(looks[20].textKind, DayState::kHoliday);  // 21 March 2005, the vernal equinox holiday (Monday)

    // April, which has no 31st and is not today's month: no highlight anywhere.
    shown = MonthAt(Ym(2005, 4), HolidayCalendar{});
    // April is shown while today stays in March, so no cell is plain.
    looks = WeekdayCellLooks(shown, today, table);
    for (const auto& look : looks) EXPECT_FALSE(look.plain);
}

}  // namespace
}  // namespace pebble
