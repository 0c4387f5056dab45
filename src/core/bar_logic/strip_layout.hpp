#pragma once
// Where every control of the strip goes, as a row (top or bottom edge) or a
// column (left or right edge). The weekday cells always face the screen edge.
#include <array>

#include "core/dock/edge.hpp"

namespace pebble {

struct CellRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const CellRect&) const = default;
};

struct StripLayout {
    std::array<CellRect, 31> dayCells{};
    std::array<CellRect, 31> weekdayCells{};
    CellRect previous, current, next, settings, hide, exit;  // "←" "↑" "→" "設定" "隠す" "X"
    CellRect year, slash, month;                             // the three labels
};

// width/height: the strip's client size; screen: the primary screen's size,
// which caps the cell size at a tenth of it. Integer arithmetic truncating
// toward zero, as the original did.
StripLayout ComputeStripLayout(bool horizontal, Edge edge, int width, int height, int screenWidth, int screenHeight);

}  // namespace pebble
