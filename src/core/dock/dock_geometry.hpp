#pragma once
// Where the bar lies on its edge: sizes and rectangles in screen pixels.
namespace pebble {

// Edge codes as saved in the settings: 0 left, 1 top, 2 right, 3 bottom.
enum DockEdge : int { kEdgeLeft = 0, kEdgeTop = 1, kEdgeRight = 2, kEdgeBottom = 3 };

struct DockRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const DockRect&) const = default;
};

struct DockSize {
    int width = 0, height = 0;
    bool operator==(const DockSize&) const = default;
};

// The primary screen and the classic frame metrics the bar height is made of.
struct DockMetrics {
    int screenWidth = 0;
    int screenHeight = 0;
    int smallIconHeight = 16;
    int edgeHeight = 2;
    int frameHeight = 4;
};

inline constexpr int kVerticalBarWidth = 35;
inline constexpr int kCollapsedThickness = 2;

bool IsHorizontalEdge(int edge);

// Thickness of a bar on the top or bottom edge.
int HorizontalBarHeight(const DockMetrics& m);

// Full-screen width by bar height (top, bottom) or 35 by screen height.
DockSize GetBarSize(int edge, const DockMetrics& m);

// Cuts rc down to a bar of `size` on `edge`, keeping the side on the edge.
DockRect EdgeRect(DockRect rc, int edge, DockSize size);

// The whole screen cut down to a bar of `size` on `edge`, other bars ignored.
DockRect ScreenEdgeRect(int edge, DockSize size, const DockMetrics& m);

// What the bar asks the shell for: `rect` stretched along its edge to the
// full screen, and the thickness to re-apply to the shell's answer.
struct PositionQuery {
    DockRect proposal;
    DockSize thickness;  // only the component across the edge matters
};
PositionQuery MakePositionQuery(const DockRect& rect, int edge, const DockMetrics& m);

// Where an auto-hidden bar goes when it slides in (a 2-pixel line along the
// whole edge) or out (the full bar).
DockRect SlideRect(bool collapse, int edge, const DockMetrics& m);

// An edge read from the settings file; anything but the four codes would make
// the bar cover the whole screen, so it falls back to the top.
int KnownEdgeOrTop(int edge);

// The mouse watch of a slid-out bar: collapse once the pointer is off the bar,
// unless one of the bar's own windows (a dialog, a message box) is in front.
bool MouseWatchCollapses(bool pointerOnBar, bool ownWindowInFront);

}  // namespace pebble
