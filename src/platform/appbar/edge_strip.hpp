#pragma once
// How a bar's proposal gives way to a strip another bar holds on its edge.
#include <algorithm>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

// Moves the edge side of rc inward past `other`, a strip on the same edge.
// A strip beside rc along the edge (on another monitor) leaves it alone.
inline void MovePast(int edge, const AppBarRect& other, AppBarRect& rc) {
    const bool horizontal = edge == ABE_TOP || edge == ABE_BOTTOM;
    const bool beside = horizontal ? other.right <= rc.left || rc.right <= other.left
                               : other.bottom <= rc.top || rc.bottom <= other.top;
    if (beside) return;
    switch (edge) {
    case ABE_LEFT: rc.left = std::max(rc.left, other.right); break;
    case ABE_TOP: rc.top = std::max(rc.top, other.bottom); break;
    case ABE_RIGHT: rc.right = std::min(rc.right, other.left); break;
    case ABE_BOTTOM: rc.bottom = std::min(rc.bottom, other.top); break;
    default: break;
    }
}

}  // namespace pebble
