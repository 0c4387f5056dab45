#pragma once
// The two corner marks of a day cell: tiles that are white except for one
// small block, laid over the painted face by AND so that the block keeps
// only its own colour component of the face.
#include "core/data/color_table.hpp"

namespace pebble {

struct MarkPattern {
    int width;  // the tile repeats every width x height pixels
    int height;
    int blockLeft;  // the coloured block, from the tile's top-left pixel
    int blockTop;
    int blockWidth;
    int blockHeight;
    ColorRef block;
};

// A day with time schedules: blue, columns 4-6, rows 1-4.
inline constexpr MarkPattern kScheduleMark{86, 30, 4, 1, 3, 4, Rgb(0, 0, 255)};
// A day with a memo: red, columns 1-3, rows 1-4.
inline constexpr MarkPattern kMemoMark{63, 29, 1, 1, 3, 4, Rgb(255, 0, 0)};

}  // namespace pebble
