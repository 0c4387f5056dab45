#include "core/dialog_logic/editor_date.hpp"

#include <gtest/gtest.h>

#include "support/dates.hpp"

namespace pebble {
namespace {

TEST(MoveEditorDate, ButtonsFollowTheMonthTable) {
    struct Case {
        Date from;
        EditorMove move;
        Date to;
    };
    using enum EditorMove;
    const Case cases[] = {
        {Ymd(2005, 12, 28), NextWeek, Ymd(2006, 1, 4)},
        {Ymd(2004, 12, 28), NextWeek, Ymd(2005, 1, 4)},
        {Ymd(2005, 1, 3), PreviousWeek, Ymd(2004, 12, 27)},
        {Ymd(2005, 3, 3), PreviousWeek, Ymd(2005, 2, 24)},  // February of 2005: 28 days
        {Ymd(2004, 3, 3), PreviousWeek, Ymd(2004, 2, 25)},  // leap February
        {Ymd(2005, 1, 28), NextWeek, Ymd(2005, 2, 4)},
        {Ymd(2005, 2, 10), NextWeek, Ymd(2005, 2, 17)},
        {Ymd(2037, 12, 28), NextWeek, Ymd(2037, 12, 28)},  // upper limit: unchanged
        {Ymd(2004, 1, 3), PreviousWeek, Ymd(2004, 1, 3)},  // lower limit: unchanged
        {Ymd(2005, 1, 31), NextMonth, Ymd(2005, 2, 31)},   // the day is clamped by the caller
        {Ymd(2005, 12, 5), NextMonth, Ymd(2006, 1, 5)},
        {Ymd(2037, 12, 5), NextMonth, Ymd(2037, 12, 5)},
        {Ymd(2005, 1, 5), PreviousMonth, Ymd(2004, 12, 5)},
        {Ymd(2004, 1, 5), PreviousMonth, Ymd(2004, 1, 5)},
    };
    for (const auto& c : cases) {
        const Date got = MoveEditorDate(c.from, c.move, MonthLengthsOf(c.from.year()));
        EXPECT_EQ(got, c.to) << DayKey(c.from) << " move " << static_cast<int>(c.move);
    }
}

// The table in use is the one before the move: leaving a leap year's March
// backwards uses its February even when the table was set up for another year.
TEST(MoveEditorDate, UsesTheTableItIsGiven) {
    EXPECT_EQ(MoveEditorDate(Ymd(2005, 3, 3), EditorMove::PreviousWeek, MonthLengthsOf(std::chrono::year{2004})),
              Ymd(2005, 2, 25));
}

TEST(ClampToEditorRange, PullsOutsideDatesToTheNearestEnd) {
    EXPECT_EQ(ClampToEditorRange(Ymd(2003, 6, 15)), Ymd(2004, 1, 1));
    EXPECT_EQ(ClampToEditorRange(Ymd(2038, 1, 15)), Ymd(2037, 12, 31));
    EXPECT_EQ(ClampToEditorRange(Ymd(2005, 2, 31)), Ymd(2005, 2, 28));
    EXPECT_EQ(ClampToEditorRange(Ymd(2024, 2, 29)), Ymd(2024, 2, 29));
}

}  // namespace
}  // namespace pebble
