#pragma once
// How a bar's proposal gives way to a strip another bar holds on its edge.
#include <algorithm>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

// Moves the edge side of rc inward past `other`, a strip on the same edge.
// A strip beside rc along the edge (on another monitor) leaves it alone.
inline void MovePast(Edge edge, const DockRect& other, DockRect& rc) {
    const bool beside = IsHorizontalEdge(edge) ? other.right <= rc.left || rc.right <= other.left
                                               : other.bottom <= rc.top || rc.bottom <= other.top;
    if (beside) return;
    switch (edge) {
    case Edge::kLeft: rc.left = std::max(rc.left, other.right); break;
    case Edge::kTop: rc.top = std::max(rc.top, other.bottom); break;
    case Edge::kRight: rc.right = std::min(rc.right, other.left); break;
    case Edge::kBottom: rc.bottom = std::min(rc.bottom, other.top); break;
    default: break;
    }
}

}  // namespace pebble
