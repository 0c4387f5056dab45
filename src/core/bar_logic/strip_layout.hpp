#pragma once
// Where every control of the strip goes, as a row (top or bottom edge) or a
// column (left or right edge), computed from what its texts need in the
// strip's fonts. The weekday cells always face the screen edge.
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

inline constexpr int kCellEdge = 2;
inline constexpr int kThinCellEdge = 1;

// The pixels a text takes in its font: advance and line height.
struct TextExtent {
    int width = 0;
    int height = 0;
};

// What the strip's texts need, measured in the fonts they are drawn in.
struct StripTexts {
    TextExtent dayNumber;  // the widest day number
    TextExtent weekday;    // the widest weekday name, in the weekday font
    TextExtent year;       // the widest year
    TextExtent slash;
    TextExtent month;   // the widest month
    TextExtent arrow;   // the widest of "←" "↑" "→"
    TextExtent button;  // the widest of "設定" "隠す" "X"
    // A cell's 3-D edge, its caption centred in what is left inside: the
    // classic 2 pixels, or 1 where a small screen has no room for 2.
    int cellEdge = kCellEdge;
};

// The size of a cell that shows `text` whole: the text and the cell's edges
// (a font's advance and line height already hold its side bearings and
// descent, so the glyphs keep clear of the edges).
TextExtent CellNeed(TextExtent text, int edge);

struct StripLayout {
    std::array<CellRect, 31> dayCells{};
    std::array<CellRect, 31> weekdayCells{};
    CellRect previous, current, next, settings, hide, exit;  // "←" "↑" "→" "設定" "隠す" "X"
    CellRect year, slash, month;                             // the three labels
};

// width/height: the strip's client size; screen: the primary screen's size,
// which caps the cell size at a tenth of it. Buttons whose captions are wider
// than a day cell get the width they need.
StripLayout ComputeStripLayout(bool horizontal, Edge edge, int width, int height, int screenWidth, int screenHeight,
                               const StripTexts& texts);

// Every cell and button at least as large as its text needs, every label as
// large as its text, all inside width x height and none over another.
bool LayoutFits(const StripLayout& layout, const StripTexts& texts, int width, int height);

// The strip's client thickness across its edge that its texts need.
int StripThickness(bool horizontal, const StripTexts& texts);

}  // namespace pebble
