/*
 * Converts between a bar's rectangle and the twelve EWMH strut values, in both directions.
 * StrutsFor builds the values a bar writes, and StrutStrip turns another window's values back into
 * the strip they reserve on one edge. Both use half-open rectangles, while strut end coordinates
 * are inclusive.
 */
#include "platform/x11/strut.hpp"

#include <algorithm>

namespace pebble {

namespace {

// Negative values become 0, and values past hi become hi.
std::uint32_t Clamp(int v, int hi) { return static_cast<std::uint32_t>(std::clamp(v, 0, hi)); }

// The last pixel of a half-open range, as EWMH end coordinates are inclusive.
std::uint32_t Last(int end, int start, int hi) { return Clamp(std::max(end - 1, start), hi - 1); }

}  // namespace

StrutValues StrutsFor(Edge edge, const DockRect& rc, DockSize root) {
    StrutValues s{};
    // An empty or inverted rectangle gives all-zero struts, which reserve nothing.
    if (rc.right <= rc.left || rc.bottom <= rc.top) return s;
    switch (edge) {
    case Edge::kLeft:
        s[kStrutLeft] = Clamp(rc.right, root.width);
        s[kStrutLeftStartY] = Clamp(rc.top, root.height);
        s[kStrutLeftEndY] = Last(rc.bottom, rc.top, root.height);
        break;
    case Edge::kTop:
        // Worked example: a top bar {0, 0, 1920, 30} on a 1920x1080 root gives top 30, start x 0
        // and end x Last(1920, 0, 1920) = 1919.
        s[kStrutTop] = Clamp(rc.bottom, root.height);
        s[kStrutTopStartX] = Clamp(rc.left, root.width);
        s[kStrutTopEndX] = Last(rc.right, rc.left, root.width);
        break;
    case Edge::kRight:
        // A right or bottom strut is the distance from the root's far edge: a bar starting at x
        // 1870 on a 1920-wide root gives 50.
        s[kStrutRight] = Clamp(root.width - rc.left, root.width);
        s[kStrutRightStartY] = Clamp(rc.top, root.height);
        s[kStrutRightEndY] = Last(rc.bottom, rc.top, root.height);
        break;
    case Edge::kBottom:
        s[kStrutBottom] = Clamp(root.height - rc.top, root.height);
        s[kStrutBottomStartX] = Clamp(rc.left, root.width);
        s[kStrutBottomEndX] = Last(rc.right, rc.left, root.width);
        break;
    default: break;
    }
    return s;
}

DockRect StrutStrip(Edge edge, const StrutValues& s, DockSize root) {
    // Another client's struts may hold any 32-bit value; X coordinates are
    // 16-bit, so clamping there keeps every sum below from overflowing.
    const auto v = [&](StrutIndex i) { return static_cast<int>(std::min<std::uint32_t>(s[i], 0x7FFF)); };
    switch (edge) {
    case Edge::kLeft:
        // A zero width on this edge means there is no strip, whatever the start and end values
        // hold.
        if (v(kStrutLeft) == 0) break;
        return {0, v(kStrutLeftStartY), v(kStrutLeft), v(kStrutLeftEndY) + 1};
    case Edge::kTop:
        if (v(kStrutTop) == 0) break;
        return {v(kStrutTopStartX), 0, v(kStrutTopEndX) + 1, v(kStrutTop)};
    case Edge::kRight:
        if (v(kStrutRight) == 0) break;
        // The +1 turns the inclusive end back into a half-open one: width 50 and y 0 to 1079 on a
        // 1920x1080 root give {1870, 0, 1920, 1080}.
        return {root.width - v(kStrutRight), v(kStrutRightStartY), root.width, v(kStrutRightEndY) + 1};
    case Edge::kBottom:
        if (v(kStrutBottom) == 0) break;
        return {v(kStrutBottomStartX), root.height - v(kStrutBottom), v(kStrutBottomEndX) + 1, root.height};
    default: break;
    }
    return {};
}

}  // namespace pebble
