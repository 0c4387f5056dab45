#pragma once

namespace pebble {

// A screen rectangle in device pixels, root coordinates (the whole X
// screen); right and bottom exclusive. Monitors, the bar and the strips the
// shell reserves all use it.
struct DockRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const DockRect&) const = default;
};

}  // namespace pebble
