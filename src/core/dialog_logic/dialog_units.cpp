#include "core/dialog_logic/dialog_units.hpp"

#include <cstdint>
#include <cstdlib>

namespace pebble {

namespace {
// a*b/c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = (std::llabs(p) * 2 + c) / (std::int64_t{2} * c);
    return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int height) { return {(alphabetWidth / 26 + 1) / 2, height}; }

// The edges convert, not the sizes, so that controls that meet in dialog
// units meet in pixels too instead of overlapping by a rounded pixel.
DialogRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base) {
    const int left = MulDiv(units.x, base.x, 4);
    const int top = MulDiv(units.y, base.y, 8);
    return {left, top, MulDiv(units.x + units.w, base.x, 4) - left, MulDiv(units.y + units.h, base.y, 8) - top};
}

}  // namespace pebble
