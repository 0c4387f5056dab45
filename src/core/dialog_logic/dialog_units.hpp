#pragma once
// Dialog templates place controls in dialog units. One horizontal unit is a
// quarter of the dialog font's average character width, one vertical unit an
// eighth of its height.
namespace pebble {

struct DialogBaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

struct DialogRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool operator==(const DialogRect&) const = default;
};

// Average width from the width of the 52 letters "A".."Z" "a".."z" set in the
// font, rounded as the original platform rounds it.
DialogBaseUnits BaseUnitsFromFont(int alphabetWidth, int height);

// x*baseX/4 and y*baseY/8, rounded to the nearest pixel, halves away from 0.
DialogRect DialogUnitsToPixels(const DialogRect& units, DialogBaseUnits base);

}  // namespace pebble
