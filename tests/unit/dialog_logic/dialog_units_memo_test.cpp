#include <gtest/gtest.h>

#include "core/dialog_logic/dialog_units.hpp"
#include "core/text/line_breaks.hpp"

namespace pebble {
namespace {

TEST(DialogUnits, BaseUnitsAndRounding) {
    // The classic 8-point dialog font: 52 letters in 312 pixels, 13 high.
    const DialogBaseUnits base = BaseUnitsFromFont(312, 13);
    EXPECT_EQ(base.x, 6);
    EXPECT_EQ(base.y, 13);
    EXPECT_EQ(DialogUnitsToPixels({424, 173, 36, 14}, base), (DialogRect{636, 281, 54, 23}));
    EXPECT_EQ(DialogUnitsToPixels({1, 1, 0, 0}, {7, 12}), (DialogRect{2, 2, 0, 0}));  // 1.75 -> 2, 1.5 -> 2
    EXPECT_EQ(DialogUnitsToPixels({-2, 0, 0, 0}, {6, 13}), (DialogRect{-3, 0, 0, 0}));
    // Controls that meet in dialog units meet in pixels: 73.5 + 52.5 rounds
    // to 74 + 53, one pixel into a neighbour at 126.
    EXPECT_EQ(DialogUnitsToPixels({42, 30, 30, 17}, {7, 12}), (DialogRect{74, 45, 52, 26}));
    EXPECT_EQ(DialogUnitsToPixels({72, 47, 30, 17}, {7, 12}).x, 126);
}

TEST(MemoLineBreaks, RoundTrip) {
    EXPECT_EQ(CrLfToLf("a\r\nb\r\n"), "a\nb\n");
    EXPECT_EQ(CrLfToLf("a\rb\n"), "a\rb\n");  // a lone CR stays
    EXPECT_EQ(LfToCrLf("a\nb\n"), "a\r\nb\r\n");
    EXPECT_EQ(LfToCrLf("a\r\nb"), "a\r\r\nb");  // every LF: a lone CR before it round-trips
    EXPECT_EQ(LfToCrLf("\n"), "\r\n");
    EXPECT_EQ(LfToCrLf(CrLfToLf("x\r\ny")), "x\r\ny");
}

}  // namespace
}  // namespace pebble
