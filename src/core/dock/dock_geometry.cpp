/*
 * Computes the bar's rectangles from the monitor and frame metrics: GetBarSize picks the
 * thickness, EdgeRect cuts a rectangle down to that thickness on one edge, ScreenEdgeRect and
 * SlideRect apply it to the whole monitor, and MakePositionQuery prepares the rectangle offered to
 * the shell. All functions are pure and keep no state.
 */
#include "core/dock/dock_geometry.hpp"

#include <algorithm>

namespace pebble {

// With the default metrics (icon 16, edge 2, frame 4) this is 16 + 2 * (2 + 4) + 4 = 32 pixels.
int HorizontalBarHeight(const DockMetrics& m) { return m.smallIconHeight + 2 * (m.edgeHeight + m.frameHeight) + 4; }

DockSize GetBarSize(Edge edge, const DockMetrics& m) {
    if (IsHorizontalEdge(edge)) return {m.screenWidth, std::max(HorizontalBarHeight(m), m.thickness)};
    return {std::max(kVerticalBarWidth, m.thickness), m.screenHeight};
}

DockRect EdgeRect(DockRect rc, Edge edge, DockSize size) {
    switch (edge) {
    case Edge::kLeft: rc.right = rc.left + size.width; break;
    case Edge::kTop: rc.bottom = rc.top + size.height; break;
    // Right and bottom are exclusive, so a 35-pixel bar on a monitor ending at 1920 runs from 1885
    // up to 1920.
    case Edge::kRight: rc.left = rc.right - size.width; break;
    case Edge::kBottom: rc.top = rc.bottom - size.height; break;
    default: break;
    }
    return rc;
}

DockRect MonitorRect(const DockMetrics& m) {
    return {m.screenLeft, m.screenTop, m.screenLeft + m.screenWidth, m.screenTop + m.screenHeight};
}

DockRect ScreenEdgeRect(Edge edge, DockSize size, const DockMetrics& m) { return EdgeRect(MonitorRect(m), edge, size); }

PositionQuery MakePositionQuery(const DockRect& rect, Edge edge, const DockMetrics& m) {
    PositionQuery q{rect, {}};
    if (IsHorizontalEdge(edge)) {
        q.proposal.left = m.screenLeft;
        q.proposal.right = m.screenLeft + m.screenWidth;
        q.thickness.height = rect.bottom - rect.top;
    } else {
        q.proposal.top = m.screenTop;
        q.proposal.bottom = m.screenTop + m.screenHeight;
        q.thickness.width = rect.right - rect.left;
    }
    return q;
}

DockRect SlideRect(bool collapse, Edge edge, const DockMetrics& m) {
    const DockSize size = collapse ? DockSize{kCollapsedThickness, kCollapsedThickness} : GetBarSize(edge, m);
    return ScreenEdgeRect(edge, size, m);
}

bool MouseWatchCollapses(bool pointerOnBar, bool ownWindowInFront) { return !pointerOnBar && !ownWindowInFront; }

}  // namespace pebble
