#include "core/dialog_logic/dialog_units.hpp"

#include <cstdint>
#include <cstdlib>

namespace pebble {

namespace {
// `pixels` pixels for every `units` dialog units.
struct UnitScale {
    int pixels = 0;
    int units = 1;
};

// The pixels of `units` dialog units, rounded to the nearest pixel, halves away from zero.
int ToPixels(int units, UnitScale scale) {
    const std::int64_t p = static_cast<std::int64_t>(units) * scale.pixels;
    const std::int64_t q = (std::llabs(p) * 2 + scale.units) / (std::int64_t{2} * scale.units);
    return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int height) { return {(alphabetWidth / 26 + 1) / 2, height}; }

// The edges convert, not the sizes, so that controls that meet in dialog
// units meet in pixels too instead of overlapping by a rounded pixel.
DialogRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base) {
    const UnitScale across{.pixels = base.x, .units = 4};
    const UnitScale down{.pixels = base.y, .units = 8};
    const int left = ToPixels(units.x, across);
    const int top = ToPixels(units.y, down);
    return {left, top, ToPixels(units.x + units.w, across) - left, ToPixels(units.y + units.h, down) - top};
}

}  // namespace pebble
