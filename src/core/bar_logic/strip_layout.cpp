#include "core/bar_logic/strip_layout.hpp"

#include <algorithm>

namespace pebble {

namespace {

constexpr int kWeekdayBand = 12;  // height of the weekday row, width of the column

StripLayout RowLayout(Edge edge, int width, int height, int screenWidth) {
    StripLayout l;
    const int c = std::min((width - 100) / 37, screenWidth / 10);
    const bool top = edge == Edge::kTop;
    const int dayY = top ? kWeekdayBand : 0;
    const int weekdayY = top ? 0 : height - kWeekdayBand;
    for (int i = 0; i < 31; ++i) {
        const int x = 80 + i * c;
        l.dayCells[static_cast<std::size_t>(i)] = {x, dayY, c, height - kWeekdayBand};
        l.weekdayCells[static_cast<std::size_t>(i)] = {x, weekdayY, c, kWeekdayBand};
    }
    const int x0 = 80 + 31 * c + 5;
    l.previous = {x0, 0, c, height};
    l.current = {x0 + c, 0, c, height};
    l.next = {x0 + 2 * c, 0, c, height};
    l.settings = {x0 + 3 * c + 5, 0, c, height};
    l.hide = {x0 + 4 * c + 5, 0, c, height};
    l.exit = {x0 + 5 * c + 5, 0, c, height};
    l.year = {10, 5, 30, 25};
    l.slash = {40, 5, 30, 25};
    l.month = {50, 5, 30, 25};
    return l;
}

StripLayout ColumnLayout(Edge edge, int width, int height, int screenHeight) {
    StripLayout l;
    const int c = std::min((height - 50) / 37, screenHeight / 10);
    const bool left = edge == Edge::kLeft;
    const int dayX = left ? kWeekdayBand : 0;
    const int weekdayX = left ? 0 : width - kWeekdayBand;
    for (int i = 0; i < 31; ++i) {
        const int y = 40 + i * c;
        l.dayCells[static_cast<std::size_t>(i)] = {dayX, y, width - kWeekdayBand, c};
        l.weekdayCells[static_cast<std::size_t>(i)] = {weekdayX, y, kWeekdayBand, c};
    }
    const int y0 = 40 + 31 * c + 2;
    l.previous = {0, y0, width, c};
    l.current = {0, y0 + c, width, c};
    l.next = {0, y0 + 2 * c, width, c};
    l.settings = {0, y0 + 3 * c + 2, width, c};
    l.hide = {0, y0 + 4 * c + 2, width, c};
    l.exit = {0, y0 + 5 * c + 2, width, c};
    l.year = {3, 3, 30, 10};
    l.slash = {11, 13, 30, 10};
    l.month = {8, 23, 30, 10};
    return l;
}

}  // namespace

StripLayout ComputeStripLayout(bool horizontal, Edge edge, int width, int height, int screenWidth, int screenHeight) {
    return horizontal ? RowLayout(edge, width, height, screenWidth) : ColumnLayout(edge, width, height, screenHeight);
}

}  // namespace pebble
