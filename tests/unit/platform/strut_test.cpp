#include "platform/x11/strut.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

constexpr DockSize kRoot{.width = 1024, .height = 768};

// Each edge fills its own four of the twelve values, with inclusive end
// coordinates, and the strip read back is the rectangle reserved.
TEST(Strut, ValuesPerEdgeAndTheStripTheyHold) {
    struct Case {
        Edge edge;
        DockRect rc;
        StrutValues expected;
    };
    const Case cases[] = {
        {Edge::kLeft, {0, 0, 35, 768}, {35, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}},
        {Edge::kTop, {0, 30, 1024, 60}, {0, 0, 60, 0, 0, 0, 0, 0, 0, 1023, 0, 0}},
        {Edge::kRight, {989, 0, 1024, 768}, {0, 35, 0, 0, 0, 0, 0, 767, 0, 0, 0, 0}},
        {Edge::kBottom, {0, 738, 1024, 768}, {0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EdgeCode(c.edge));
        const StrutValues s = StrutsFor(c.edge, c.rc, kRoot);
        EXPECT_EQ(s, c.expected);
        // The strip runs from the screen edge to the bar's inner side.
        DockRect strip = c.rc;
        if (c.edge == Edge::kTop) strip.top = 0;
        EXPECT_EQ(StrutStrip(c.edge, s, kRoot), strip);
        // Other edges hold nothing.
        EXPECT_EQ(StrutStrip(EdgeFromCode((EdgeCode(c.edge) + 1) % 4), s, kRoot), DockRect{});
    }
}

// Struts are set by other clients: values near 2^31 or 2^32 must not wrap
// the strip round into a rectangle that is inside out.
TEST(Strut, HostileStrutsGiveABoundedStrip) {
    for (std::uint32_t value : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        StrutValues s;
        s.fill(value);
        for (const Edge edge : {Edge::kLeft, Edge::kTop, Edge::kRight, Edge::kBottom}) {
            SCOPED_TRACE(testing::Message() << EdgeCode(edge) << " " << value);
            const DockRect r = StrutStrip(edge, s, kRoot);
            EXPECT_LE(r.left, r.right);
            EXPECT_LE(r.top, r.bottom);
            EXPECT_GE(std::min(r.left, r.top), -0x8000);
            EXPECT_LE(std::max(r.right, r.bottom), 0x8000);
        }
    }
}

TEST(Strut, EmptyRectangleGivesZeroStruts) {
    EXPECT_EQ(StrutsFor(Edge::kTop, {0, 0, 1024, 0}, kRoot), StrutValues{});
    EXPECT_EQ(StrutsFor(Edge::kLeft, {}, kRoot), StrutValues{});
    EXPECT_EQ(StrutsFor(static_cast<Edge>(7), {0, 0, 1024, 30}, kRoot), StrutValues{});
}

TEST(Strut, OffScreenRectangleIsClampedToTheRoot) {
    const StrutValues s = StrutsFor(Edge::kBottom, {-10, 700, 2000, 800}, kRoot);
    EXPECT_EQ(s[kStrutBottom], 68u);
    EXPECT_EQ(s[kStrutBottomStartX], 0u);
    EXPECT_EQ(s[kStrutBottomEndX], 1023u);
}

}  // namespace
}  // namespace pebble
