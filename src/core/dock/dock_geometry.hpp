#pragma once
// Where the bar lies on its edge: sizes and rectangles in screen pixels.
#include "core/dock/dock_rect.hpp"
#include "core/dock/edge.hpp"

namespace pebble {

struct DockSize {
    int width = 0, height = 0;
    bool operator==(const DockSize&) const = default;
};

// The monitor the bar docks on and the classic frame metrics the bar height
// is made of. The monitor's origin is its place in the whole screen.
struct DockMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int smallIconHeight = 16;
    int edgeHeight = 2;
    int frameHeight = 4;
    int screenLeft = 0;
    int screenTop = 0;
    // What the bar's texts need across its edge; the classic size when that
    // is more.
    int thickness = 0;
};

inline constexpr int kVerticalBarWidth = 35;
// A hidden bar keeps a 2-px line rather than going away: the pointer must
// have something of ours to touch at the screen edge to slide it out again,
// and 2 px is thin enough that no window's edge is covered in practice.
inline constexpr int kCollapsedThickness = 2;

// Classic thickness of a bar on the top or bottom edge.
int HorizontalBarHeight(const DockMetrics& m);

// Monitor width by bar height (top, bottom) or bar width by monitor height,
// each the classic size or what the texts need, whichever is more.
DockSize GetBarSize(Edge edge, const DockMetrics& m);

// Cuts rc down to a bar of `size` on `edge`, keeping the side on the edge.
DockRect EdgeRect(DockRect rc, Edge edge, DockSize size);

// The monitor's rectangle in the whole screen.
DockRect MonitorRect(const DockMetrics& m);

// The whole monitor cut down to a bar of `size` on `edge`, other bars ignored.
DockRect ScreenEdgeRect(Edge edge, DockSize size, const DockMetrics& m);

// What the bar asks the shell for: `rect` stretched along its edge to the
// whole monitor, and the thickness to re-apply to the shell's answer.
struct PositionQuery {
    DockRect proposal;
    DockSize thickness;  // only the component across the edge matters
};
PositionQuery MakePositionQuery(const DockRect& rect, Edge edge, const DockMetrics& m);

// Where an auto-hidden bar goes when it slides in (a 2-pixel line along the
// whole edge) or out (the full bar).
DockRect SlideRect(bool collapse, Edge edge, const DockMetrics& m);

// The mouse watch of a slid-out bar: collapse once the pointer is off the bar,
// unless one of the bar's own windows (a dialog, a message box) is in front.
bool MouseWatchCollapses(bool pointerOnBar, bool ownWindowInFront);

}  // namespace pebble
