#include "core/dialog_logic/editor_date.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(MoveEditorDate, ButtonsFollowTheMonthTable) {
    struct Case {
        EditorDay from;
        EditorMove move;
        EditorDay to;
    };
    using enum EditorMove;
    const Case cases[] = {
        {{2005, 12, 28}, NextWeek, {2006, 1, 4}},
        {{2004, 12, 28}, NextWeek, {2005, 1, 4}},
        {{2005, 1, 3}, PreviousWeek, {2004, 12, 27}},
        {{2005, 3, 3}, PreviousWeek, {2005, 2, 24}},  // February of 2005: 28 days
        {{2004, 3, 3}, PreviousWeek, {2004, 2, 25}},  // leap February
        {{2005, 1, 28}, NextWeek, {2005, 2, 4}},
        {{2005, 2, 10}, NextWeek, {2005, 2, 17}},
        {{2037, 12, 28}, NextWeek, {2037, 12, 28}},  // upper limit: unchanged
        {{2004, 1, 3}, PreviousWeek, {2004, 1, 3}},  // lower limit: unchanged
        {{2005, 1, 31}, NextMonth, {2005, 2, 31}},   // the day is clamped by the caller
        {{2005, 12, 5}, NextMonth, {2006, 1, 5}},
        {{2037, 12, 5}, NextMonth, {2037, 12, 5}},
        {{2005, 1, 5}, PreviousMonth, {2004, 12, 5}},
        {{2004, 1, 5}, PreviousMonth, {2004, 1, 5}},
    };
    for (const auto& c : cases) {
        const EditorDay got = MoveEditorDate(c.from, c.move, MonthLengthsOf(c.from.year));
        EXPECT_EQ(got, c.to) << c.from.year << '-' << c.from.month << '-' << c.from.day << " move "
                             << static_cast<int>(c.move);
    }
}

// The table in use is the one before the move: leaving a leap year's March
// backwards uses its February even when the table was set up for another year.
TEST(MoveEditorDate, UsesTheTableItIsGiven) {
    EXPECT_EQ(MoveEditorDate({2005, 3, 3}, EditorMove::PreviousWeek, MonthLengthsOf(2004)), (EditorDay{2005, 2, 25}));
}

TEST(ClampToEditorRange, PullsOutsideDatesToTheNearestEnd) {
    EXPECT_EQ(ClampToEditorRange({2003, 6, 15}), (EditorDay{2004, 1, 1}));
    EXPECT_EQ(ClampToEditorRange({2038, 1, 15}), (EditorDay{2037, 12, 31}));
    EXPECT_EQ(ClampToEditorRange({2005, 2, 31}), (EditorDay{2005, 2, 28}));
    EXPECT_EQ(ClampToEditorRange({2024, 2, 29}), (EditorDay{2024, 2, 29}));
}

}  // namespace
}  // namespace pebble
