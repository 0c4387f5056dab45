#pragma once
// How a bar's proposal gives way to a strip another bar holds on its edge.
#include <algorithm>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

// Moves the edge side of rc inward past `other`, a strip on the same edge.
inline void MovePast(int edge, const AppBarRect& other, AppBarRect& rc) {
    switch (edge) {
    case ABE_LEFT: rc.left = std::max(rc.left, other.right); break;
    case ABE_TOP: rc.top = std::max(rc.top, other.bottom); break;
    case ABE_RIGHT: rc.right = std::min(rc.right, other.left); break;
    case ABE_BOTTOM: rc.bottom = std::min(rc.bottom, other.top); break;
    default: break;
    }
}

}  // namespace pebble
