/*
 * Checks the dock bar's geometry on a 1024x768 screen: how thick the bar is on each edge, where it
 * sits, how a position query stretches a dragged rectangle along the edge, how a second monitor's
 * origin shifts every result, and the thin line a collapsed bar shrinks to. Rectangles compare as
 * left, top, right, bottom, as the right-edge case shows: 1024 - 35 = 989. Edge codes and the
 * mouse-watch decision are checked last.
 */
#include "core/dock/dock_geometry.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

constexpr DockMetrics kScreen{1024, 768, 16, 2, 4};

TEST(DockGeometry, BarSizeAndEdgeRectOnEveryEdge) {
    EXPECT_EQ(HorizontalBarHeight(kScreen), 32);
    // The screen here is zero-sized and the height still comes out at 60, so the bar height
    // depends on the other metrics alone.
    EXPECT_EQ(HorizontalBarHeight(DockMetrics{0, 0, 32, 4, 8}), 60);  // scale 2
    struct Case {
        Edge edge;
        DockSize size;
        DockRect rect;
    } cases[] = {
        {Edge::kLeft, {35, 768}, {0, 0, 35, 768}},
        {Edge::kTop, {1024, 32}, {0, 0, 1024, 32}},
        {Edge::kRight, {35, 768}, {989, 0, 1024, 768}},
        {Edge::kBottom, {1024, 32}, {0, 736, 1024, 768}},
    };
    // Each edge takes its classic thickness across the edge (35 on the sides, 32 on top and
    // bottom) and the full screen length along it.
    for (const Case& c : cases) {
        EXPECT_EQ(GetBarSize(c.edge, kScreen), c.size) << EdgeCode(c.edge);
        EXPECT_EQ(ScreenEdgeRect(c.edge, c.size, kScreen), c.rect) << EdgeCode(c.edge);
    }
    // Only the side across the edge moves.
    EXPECT_EQ(EdgeRect({10, 20, 300, 400}, Edge::kRight, {35, 1}), (DockRect{265, 20, 300, 400}));
    // Texts that need more than the classic size get it, never less.
    DockMetrics texts = kScreen;
    // A thickness above the classic size replaces it on both orientations.
    texts.thickness = 86;  // scale 2
    EXPECT_EQ(GetBarSize(Edge::kTop, texts), (DockSize{1024, 86}));
    EXPECT_EQ(GetBarSize(Edge::kLeft, texts), (DockSize{86, 768}));
    // 20 is below both classic sizes, so the top bar stays 32 high and the right bar stays 35
    // wide.
    texts.thickness = 20;
    EXPECT_EQ(GetBarSize(Edge::kTop, texts), (DockSize{1024, 32}));
    EXPECT_EQ(GetBarSize(Edge::kRight, texts), (DockSize{35, 768}));
}

TEST(DockGeometry, QueryStretchesAlongTheEdgeAndKeepsTheThickness) {
    const PositionQuery top = MakePositionQuery({100, 40, 200, 72}, Edge::kTop, kScreen);
    EXPECT_EQ(top.proposal, (DockRect{0, 40, 1024, 72}));
    EXPECT_EQ(top.thickness.height, 32);
    // The query keeps the given left and right (35..70) and stretches top and bottom to the whole
    // screen height, 0..768.
    const PositionQuery left = MakePositionQuery({35, 10, 70, 20}, Edge::kLeft, kScreen);
    EXPECT_EQ(left.proposal, (DockRect{35, 0, 70, 768}));
    EXPECT_EQ(left.thickness.width, 35);
}

TEST(DockGeometry, AMonitorBesideThePrimaryKeepsItsOrigin) {
    DockMetrics second = kScreen;
    second.screenLeft = 1280;
    second.screenTop = 100;
    // Every result is offset by the monitor's origin: 1280 + 1024 - 35 = 2269 on the left, and 100
    // + 768 = 868 at the bottom.
    EXPECT_EQ(ScreenEdgeRect(Edge::kRight, GetBarSize(Edge::kRight, second), second), (DockRect{2269, 100, 2304, 868}));
    EXPECT_EQ(MakePositionQuery({1280, 100, 1315, 868}, Edge::kLeft, second).proposal,
              (DockRect{1280, 100, 1315, 868}));
    EXPECT_EQ(MakePositionQuery({1280, 100, 2304, 132}, Edge::kTop, second).proposal, (DockRect{1280, 100, 2304, 132}));
    EXPECT_EQ(SlideRect(true, Edge::kBottom, second), (DockRect{1280, 866, 2304, 868}));
}

TEST(DockGeometry, CollapsedLineRunsAlongTheWholeEdge) {
    EXPECT_EQ(SlideRect(true, Edge::kBottom, kScreen), (DockRect{0, 766, 1024, 768}));
    EXPECT_EQ(SlideRect(true, Edge::kLeft, kScreen), (DockRect{0, 0, 2, 768}));
    EXPECT_EQ(SlideRect(false, Edge::kRight, kScreen), (DockRect{989, 0, 1024, 768}));
}

TEST(DockGeometry, UnknownEdgeFallsBackToTopAndMouseWatch) {
    // Codes 0 to 3 survive the round trip; any code outside that range falls back to the top edge.
    for (int e : {0, 1, 2, 3}) EXPECT_EQ(EdgeCode(EdgeFromCode(e)), e);
    for (int e : {-1, 4, 99}) EXPECT_EQ(EdgeFromCode(e), Edge::kTop);
    // The mouse watch collapses only when both arguments are false.
    EXPECT_TRUE(MouseWatchCollapses(false, false));
    EXPECT_FALSE(MouseWatchCollapses(true, false));
    EXPECT_FALSE(MouseWatchCollapses(false, true));
}

}  // namespace
}  // namespace pebble
