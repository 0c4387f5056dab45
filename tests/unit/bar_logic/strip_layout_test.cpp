#include "core/bar_logic/strip_layout.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pebble {
namespace {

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
        // W = 1000, SX = 1024: c = min(900 / 37, 102) = 24.
        {"top", true, Edge::kTop, 1000, 40, 1024, 768,
         {80, 12, 24, 28}, {800, 12, 24, 28}, {80, 0, 24, 12}, {800, 0, 24, 12},
         {829, 0, 24, 40}, {853, 0, 24, 40}, {877, 0, 24, 40}, {906, 0, 24, 40}, {930, 0, 24, 40}, {954, 0, 24, 40},
         {10, 5, 30, 25}, {40, 5, 30, 25}, {50, 5, 30, 25}},
        {"bottom", true, Edge::kBottom, 1000, 40, 1024, 768,
         {80, 0, 24, 28}, {800, 0, 24, 28}, {80, 28, 24, 12}, {800, 28, 24, 12},
         {829, 0, 24, 40}, {853, 0, 24, 40}, {877, 0, 24, 40}, {906, 0, 24, 40}, {930, 0, 24, 40}, {954, 0, 24, 40},
         {10, 5, 30, 25}, {40, 5, 30, 25}, {50, 5, 30, 25}},
        // A wide strip on a narrow screen: c = min(2900 / 37, 640 / 10) = 64.
        {"capped", true, Edge::kTop, 3000, 40, 640, 480,
         {80, 12, 64, 28}, {2000, 12, 64, 28}, {80, 0, 64, 12}, {2000, 0, 64, 12},
         {2069, 0, 64, 40}, {2133, 0, 64, 40}, {2197, 0, 64, 40}, {2266, 0, 64, 40}, {2330, 0, 64, 40},
         {2394, 0, 64, 40}, {10, 5, 30, 25}, {40, 5, 30, 25}, {50, 5, 30, 25}},
        // H = 700, SY = 768: c = min(650 / 37, 76) = 17; y0 = 40 + 527 + 2 = 569.
        {"left", false, Edge::kLeft, 60, 700, 1024, 768,
         {12, 40, 48, 17}, {12, 550, 48, 17}, {0, 40, 12, 17}, {0, 550, 12, 17},
         {0, 569, 60, 17}, {0, 586, 60, 17}, {0, 603, 60, 17}, {0, 622, 60, 17}, {0, 639, 60, 17}, {0, 656, 60, 17},
         {3, 3, 30, 10}, {11, 13, 30, 10}, {8, 23, 30, 10}},
        {"right", false, Edge::kRight, 60, 700, 1024, 768,
         {0, 40, 48, 17}, {0, 550, 48, 17}, {48, 40, 12, 17}, {48, 550, 12, 17},
         {0, 569, 60, 17}, {0, 586, 60, 17}, {0, 603, 60, 17}, {0, 622, 60, 17}, {0, 639, 60, 17}, {0, 656, 60, 17},
         {3, 3, 30, 10}, {11, 13, 30, 10}, {8, 23, 30, 10}},
    };
    // clang-format on
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StripLayout l =
            ComputeStripLayout(c.horizontal, c.edge, c.width, c.height, c.screenWidth, c.screenHeight);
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
    }
}

// From a narrow 640 (scale 2 on 1280) to a wide screen, no cell or button
// overlaps another and all stay inside the strip.
TEST(StripLayout, NothingOverlapsAtAnyWidth) {
    struct Case {
        bool horizontal;
        int width, height, screenWidth, screenHeight;
    };
    const Case cases[] = {{true, 630, 22, 640, 400},    {true, 1014, 22, 1024, 768}, {true, 1270, 22, 1280, 800},
                          {true, 2550, 22, 2560, 1440}, {false, 25, 390, 640, 400},  {false, 25, 758, 1024, 768}};
    for (const Case& c : cases) {
        const StripLayout l = ComputeStripLayout(c.horizontal, c.horizontal ? Edge::kTop : Edge::kLeft, c.width,
                                                 c.height, c.screenWidth, c.screenHeight);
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
