#pragma once

namespace pebble {

// Screen pixels; right and bottom exclusive.
struct DockRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const DockRect&) const = default;
};

}  // namespace pebble
