#include "core/dialog_logic/dialog_units.hpp"

#include <cstdint>
#include <cstdlib>

namespace pebble {

namespace {
// a*b/c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const std::int64_t p = static_cast<std::int64_t>(a) * b;
    const std::int64_t q = (std::llabs(p) * 2 + c) / (2 * c);
    return static_cast<int>(p < 0 ? -q : q);
}
}  // namespace

DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int height) {
    return {(alphabetWidth / 26 + 1) / 2, height};
}

DialogRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base) {
    return {MulDiv(units.x, base.x, 4), MulDiv(units.y, base.y, 8), MulDiv(units.w, base.x, 4),
            MulDiv(units.h, base.y, 8)};
}

}  // namespace pebble
