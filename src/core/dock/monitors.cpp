/*
 * Picks the monitor the bar docks on and tells whether one edge of a monitor faces another
 * monitor, working only on the monitor list and its rectangles in the whole screen. Neither
 * function keeps state; the pointer ChooseMonitor returns points into the vector passed in, so it
 * is usable only while that vector is unchanged.
 */
#include "core/dock/monitors.hpp"

#include <algorithm>

#include "core/dock/dock_geometry.hpp"

namespace pebble {

namespace {

bool Intersect(const DockRect& a, const DockRect& b) {
    // Right and bottom are exclusive, so rectangles that only share a border, such as [0,1920) and
    // [1920,3840), do not intersect.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

}  // namespace

const Monitor* ChooseMonitor(const std::vector<Monitor>& monitors, const std::string& wanted) {
    if (monitors.empty()) return nullptr;
    // An empty wanted name never matches, even a monitor whose own name is empty.
    const auto named = [&](const Monitor& m) { return !wanted.empty() && m.name == wanted; };
    if (auto it = std::find_if(monitors.begin(), monitors.end(), named); it != monitors.end()) return &*it;
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    return primary != monitors.end() ? &*primary : &monitors.front();
}

bool EdgeBetweenMonitors(const std::vector<Monitor>& monitors, const Monitor& m, Edge edge) {
    // The band a strut on this edge would cover beyond the monitor, to the
    // screen's outer edge.
    DockRect screen = m.rect;
    // The screen is the bounding box of all monitors, so on two monitors side by side at 0 and
    // 1920, the left monitor's right band runs from 1920 to 3840.
    for (const Monitor& other : monitors) {
        screen.left = std::min(screen.left, other.rect.left);
        screen.top = std::min(screen.top, other.rect.top);
        screen.right = std::max(screen.right, other.rect.right);
        screen.bottom = std::max(screen.bottom, other.rect.bottom);
    }
    DockRect beyond = m.rect;
    switch (edge) {
    case Edge::kLeft:
        beyond.left = screen.left;
        beyond.right = m.rect.left;
        break;
    case Edge::kTop:
        beyond.top = screen.top;
        beyond.bottom = m.rect.top;
        break;
    case Edge::kRight:
        beyond.left = m.rect.right;
        beyond.right = screen.right;
        break;
    case Edge::kBottom:
        beyond.top = m.rect.bottom;
        beyond.bottom = screen.bottom;
        break;
    default: return false;
    }
    // A monitor equal in every field to m is taken as m itself and skipped.
    return std::any_of(monitors.begin(), monitors.end(),
                       [&](const Monitor& other) { return !(other == m) && Intersect(other.rect, beyond); });
}

}  // namespace pebble
