#include "core/bar_logic/strip_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pebble {
namespace {

// The strip's texts at 9 points on a 96-dpi screen: digits 7 wide, lines 13
// high (weekday names 11 in their smaller font).
const StripTexts kTexts{{14, 13}, {11, 11}, {28, 13}, {4, 13}, {14, 13}, {12, 13}, {24, 13}};

struct LayoutCase {
    const char* name;
    bool horizontal;
    Edge edge;
    int width, height, screenWidth, screenHeight;
    CellRect day1, day31, weekday1, weekday31;
    CellRect previous, current, next, settings, hide, exit;
    CellRect year, slash, month;
};

TEST(StripLayout, RowsAndColumnsForAllFourEdges) {
    // One case in four lines.
    // clang-format off
    const LayoutCase cases[] = {
        // W = 1000, SX = 1024: labels end at 54, c = min(936 / 37, 102) = 25;
        // the weekday row 15 high, the buttons 28 wide for "設定".
        {"top", true, Edge::kTop, 1000, 32, 1024, 768,
         {54, 15, 25, 17}, {804, 15, 25, 17}, {54, 0, 25, 15}, {804, 0, 25, 15},
         {834, 0, 25, 32}, {859, 0, 25, 32}, {884, 0, 25, 32}, {914, 0, 28, 32}, {942, 0, 28, 32}, {970, 0, 28, 32},
         {4, 9, 28, 13}, {32, 9, 4, 13}, {36, 9, 14, 13}},
        {"bottom", true, Edge::kBottom, 1000, 32, 1024, 768,
         {54, 0, 25, 17}, {804, 0, 25, 17}, {54, 17, 25, 15}, {804, 17, 25, 15},
         {834, 0, 25, 32}, {859, 0, 25, 32}, {884, 0, 25, 32}, {914, 0, 28, 32}, {942, 0, 28, 32}, {970, 0, 28, 32},
         {4, 9, 28, 13}, {32, 9, 4, 13}, {36, 9, 14, 13}},
        // A wide strip on a narrow screen: c = min(2936 / 37, 640 / 10) = 64.
        {"capped", true, Edge::kTop, 3000, 32, 640, 480,
         {54, 15, 64, 17}, {1974, 15, 64, 17}, {54, 0, 64, 15}, {1974, 0, 64, 15},
         {2043, 0, 64, 32}, {2107, 0, 64, 32}, {2171, 0, 64, 32}, {2240, 0, 64, 32}, {2304, 0, 64, 32},
         {2368, 0, 64, 32}, {4, 9, 28, 13}, {32, 9, 4, 13}, {36, 9, 14, 13}},
        // H = 700, SY = 768: the labels stacked to y 41, c = min(649 / 37, 76) = 17.
        {"left", false, Edge::kLeft, 33, 700, 1024, 768,
         {15, 41, 18, 17}, {15, 551, 18, 17}, {0, 41, 15, 17}, {0, 551, 15, 17},
         {0, 573, 33, 17}, {0, 590, 33, 17}, {0, 607, 33, 17}, {0, 629, 33, 17}, {0, 646, 33, 17}, {0, 663, 33, 17},
         {2, 1, 28, 13}, {14, 14, 4, 13}, {9, 27, 14, 13}},
        {"right", false, Edge::kRight, 33, 700, 1024, 768,
         {0, 41, 18, 17}, {0, 551, 18, 17}, {18, 41, 15, 17}, {18, 551, 15, 17},
         {0, 573, 33, 17}, {0, 590, 33, 17}, {0, 607, 33, 17}, {0, 629, 33, 17}, {0, 646, 33, 17}, {0, 663, 33, 17},
         {2, 1, 28, 13}, {14, 14, 4, 13}, {9, 27, 14, 13}},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StripLayout l =
            ComputeStripLayout(c.horizontal, c.edge, c.width, c.height, c.screenWidth, c.screenHeight, kTexts);
        EXPECT_EQ(l.dayCells[0], c.day1);
        EXPECT_EQ(l.dayCells[30], c.day31);
        EXPECT_EQ(l.weekdayCells[0], c.weekday1);
        EXPECT_EQ(l.weekdayCells[30], c.weekday31);
        EXPECT_EQ(l.previous, c.previous);
        EXPECT_EQ(l.current, c.current);
        EXPECT_EQ(l.next, c.next);
        EXPECT_EQ(l.settings, c.settings);
        EXPECT_EQ(l.hide, c.hide);
        EXPECT_EQ(l.exit, c.exit);
        EXPECT_EQ(l.year, c.year);
        EXPECT_EQ(l.slash, c.slash);
        EXPECT_EQ(l.month, c.month);
        EXPECT_TRUE(LayoutFits(l, kTexts, c.width, c.height));
    }
}

TEST(StripLayout, ThicknessHoldsTheWeekdayAndTheDayNumber) {
    EXPECT_EQ(StripThickness(true, kTexts), 15 + 17);
    EXPECT_EQ(StripThickness(false, kTexts), 15 + 18);
    // A year wider than a day cell and its weekday: the column takes the year.
    StripTexts wideYear = kTexts;
    wideYear.year.width = 40;
    EXPECT_EQ(StripThickness(false, wideYear), 42);
}

// Too short for these texts: the caller must take a smaller font. A strip
// thinner than its texts does not fit either.
TEST(StripLayout, WhatDoesNotFitIsToldNotSqueezed) {
    struct Case {
        bool horizontal;
        int width, height;
    };
    const Case cases[] = {{true, 512, 32}, {false, 33, 384}, {true, 1000, 28}, {false, 30, 700}};
    for (const Case& c : cases) {
        const Edge edge = c.horizontal ? Edge::kTop : Edge::kLeft;
        const StripLayout l = ComputeStripLayout(c.horizontal, edge, c.width, c.height, 2560, 1600, kTexts);
        EXPECT_FALSE(LayoutFits(l, kTexts, c.width, c.height)) << c.width << "x" << c.height;
    }
}

// From a narrow 640 (scale 2 on 1280) to a wide screen, whatever fits or
// not, no cell or button overlaps another and all stay inside the strip.
TEST(StripLayout, NothingOverlapsAtAnyWidth) {
    struct Case {
        bool horizontal;
        int width, height, screenWidth, screenHeight;
    };
    const Case cases[] = {{true, 630, 32, 640, 400},    {true, 1014, 32, 1024, 768}, {true, 1270, 32, 1280, 800},
                          {true, 2550, 32, 2560, 1440}, {false, 33, 390, 640, 400},  {false, 33, 758, 1024, 768}};
    for (const Case& c : cases) {
        const StripLayout l = ComputeStripLayout(c.horizontal, c.horizontal ? Edge::kTop : Edge::kLeft, c.width,
                                                 c.height, c.screenWidth, c.screenHeight, kTexts);
        std::vector<CellRect> all(l.dayCells.begin(), l.dayCells.end());
        all.insert(all.end(), l.weekdayCells.begin(), l.weekdayCells.end());
        all.insert(all.end(), {l.previous, l.current, l.next, l.settings, l.hide, l.exit});
        const auto overlap = [](const CellRect& a, const CellRect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_TRUE(all[i].x >= 0 && all[i].y >= 0 && all[i].x + all[i].width <= c.width &&
                        all[i].y + all[i].height <= c.height)
                << c.width << "x" << c.height << " control " << i;
            for (std::size_t j = i + 1; j < all.size(); ++j)
                EXPECT_FALSE(overlap(all[i], all[j])) << c.width << "x" << c.height << " controls " << i << ", " << j;
        }
    }
}

}  // namespace
}  // namespace pebble
