#include "platform/x11/strut.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

// Each edge fills its own four of the twelve values, with inclusive end
// coordinates, and the strip read back is the rectangle reserved.
TEST(Strut, ValuesPerEdgeAndTheStripTheyHold) {
    struct Case {
        int edge;
        AppBarRect rc;
        StrutValues expected;
    };
    const Case cases[] = {
        {ABE_LEFT, {0, 0, 35, 768}, {35, 0, 0, 0, 0, 767, 0, 0, 0, 0, 0, 0}},
        {ABE_TOP, {0, 30, 1024, 60}, {0, 0, 60, 0, 0, 0, 0, 0, 0, 1023, 0, 0}},
        {ABE_RIGHT, {989, 0, 1024, 768}, {0, 35, 0, 0, 0, 0, 0, 767, 0, 0, 0, 0}},
        {ABE_BOTTOM, {0, 738, 1024, 768}, {0, 0, 0, 30, 0, 0, 0, 0, 0, 0, 0, 1023}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        const StrutValues s = StrutsFor(c.edge, c.rc, 1024, 768);
        EXPECT_EQ(s, c.expected);
        // The strip runs from the screen edge to the bar's inner side.
        AppBarRect strip = c.rc;
        if (c.edge == ABE_TOP) strip.top = 0;
        EXPECT_EQ(StrutStrip(c.edge, s, 1024, 768), strip);
        // Other edges hold nothing.
        EXPECT_EQ(StrutStrip((c.edge + 1) % 4, s, 1024, 768), AppBarRect{});
    }
}

// Struts are set by other clients: values near 2^31 or 2^32 must not wrap
// the strip round into a rectangle that is inside out.
TEST(Strut, HostileStrutsGiveABoundedStrip) {
    for (std::uint32_t value : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}) {
        StrutValues s;
        s.fill(value);
        for (int edge = ABE_LEFT; edge <= ABE_BOTTOM; ++edge) {
            SCOPED_TRACE(testing::Message() << edge << " " << value);
            const AppBarRect r = StrutStrip(edge, s, 1024, 768);
            EXPECT_LE(r.left, r.right);
            EXPECT_LE(r.top, r.bottom);
            EXPECT_GE(std::min(r.left, r.top), -0x8000);
            EXPECT_LE(std::max(r.right, r.bottom), 0x8000);
        }
    }
}

TEST(Strut, EmptyRectangleGivesZeroStruts) {
    EXPECT_EQ(StrutsFor(ABE_TOP, {0, 0, 1024, 0}, 1024, 768), StrutValues{});
    EXPECT_EQ(StrutsFor(ABE_LEFT, {}, 1024, 768), StrutValues{});
    EXPECT_EQ(StrutsFor(7, {0, 0, 1024, 30}, 1024, 768), StrutValues{});
}

TEST(Strut, OffScreenRectangleIsClampedToTheRoot) {
    const StrutValues s = StrutsFor(ABE_BOTTOM, {-10, 700, 2000, 800}, 1024, 768);
    EXPECT_EQ(s[kStrutBottom], 68u);
    EXPECT_EQ(s[kStrutBottomStartX], 0u);
    EXPECT_EQ(s[kStrutBottomEndX], 1023u);
}

}  // namespace
}  // namespace pebble
