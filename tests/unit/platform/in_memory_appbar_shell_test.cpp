/*
 * Checks InMemoryAppBarShell, an in-memory shell that app bars register with by integer id. Bars
 * reserve or propose strips on a screen edge and claim auto-hide per edge. Registered listeners
 * are told of shell changes, and each call is recorded for inspection. A proposal is pushed inward
 * past strips other bars have reserved on the same edge. Every test builds its own shell, so no
 * state carries over between tests.
 */
#include "platform/doubles/in_memory_appbar_shell.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace pebble {
namespace {

// Keeps every ShellChange it is told of, in order, so a test can see which listeners the shell
// reached.
struct Recorder : AppBarListener {
    void ShellChanged(ShellChange change) override { got.push_back(change); }
    std::vector<ShellChange> got;
};

// A second bar's proposal is moved inward past the first bar's strip, on every edge.
TEST(InMemoryAppBarShell, SecondBarOnAnEdgeIsMovedPastTheFirst) {
    struct Case {
        Edge edge;
        DockRect first, proposal, expected;
    };
    // Rectangles read {left, top, right, bottom}. On the top edge the first bar holds 0..30, so
    // the second bar's proposed top moves to 30 and its height collapses to zero. On the bottom
    // edge the proposed bottom moves from 768 up to 738.
    const Case cases[] = {
        {Edge::kTop, {0, 0, 1024, 30}, {0, 0, 1024, 30}, {0, 30, 1024, 30}},
        {Edge::kBottom, {0, 738, 1024, 768}, {0, 738, 1024, 768}, {0, 738, 1024, 738}},
        {Edge::kLeft, {0, 0, 35, 768}, {0, 0, 35, 768}, {35, 0, 35, 768}},
        {Edge::kRight, {989, 0, 1024, 768}, {989, 0, 1024, 768}, {989, 0, 989, 768}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EdgeCode(c.edge));
        InMemoryAppBarShell shell;
        // A null listener is accepted; registration alone lets a bar reserve.
        ASSERT_TRUE(shell.Register(1, nullptr));
        ASSERT_TRUE(shell.Register(2, nullptr));
        DockRect first = c.first;
        shell.ReserveStrip(1, c.edge, first);
        // With no other strip on the edge, reserving leaves the rectangle as given.
        EXPECT_EQ(first, c.first);

        DockRect rc = c.proposal;
        shell.ProposeStrip(2, c.edge, rc);
        EXPECT_EQ(rc, c.expected);
        // The bar's own strip never pushes it.
        rc = c.proposal;
        shell.ProposeStrip(1, c.edge, rc);
        EXPECT_EQ(rc, c.proposal);
    }
}

TEST(InMemoryAppBarShell, OnlyReservingBarsOnTheSameEdgeCount) {
    InMemoryAppBarShell shell;
    shell.Register(1, nullptr);
    shell.Register(2, nullptr);
    DockRect left{0, 0, 35, 768};
    shell.ReserveStrip(1, Edge::kLeft, left);
    DockRect top{0, 0, 1024, 30};
    // The left strip overlaps this proposal in the corner (0..35 by 0..30), yet a different edge
    // does not push it.
    shell.ProposeStrip(2, Edge::kTop, top);
    EXPECT_EQ(top, (DockRect{0, 0, 1024, 30}));

    // Removing the bar releases its strip.
    EXPECT_TRUE(shell.Unregister(1));
    // Reserved gives nullptr for a bar with no strip.
    EXPECT_EQ(shell.Reserved(1), nullptr);
    DockRect again{0, 0, 35, 768};
    shell.ProposeStrip(2, Edge::kLeft, again);
    EXPECT_EQ(again, (DockRect{0, 0, 35, 768}));
    // The id is already gone, so a second removal reports false.
    EXPECT_FALSE(shell.Unregister(1));
}

TEST(InMemoryAppBarShell, UnregisteredBarReservesNothingAndNewTwiceIsRefused) {
    InMemoryAppBarShell shell;
    DockRect rc{0, 0, 1024, 30};
    // Id 7 was never registered, so the reservation is dropped rather than stored.
    shell.ReserveStrip(7, Edge::kTop, rc);
    EXPECT_EQ(shell.Reserved(7), nullptr);
    EXPECT_TRUE(shell.Register(7, nullptr));
    EXPECT_FALSE(shell.Register(7, nullptr));
}

TEST(InMemoryAppBarShell, OneAutoHideBarPerEdgeUntilReleased) {
    InMemoryAppBarShell shell;
    // true claims the edge and false releases it. A release by a bar that is not the holder still
    // returns true, so the result does not say whether the claim changed.
    EXPECT_TRUE(shell.ClaimAutoHide(1, Edge::kTop, true));
    EXPECT_TRUE(shell.ClaimAutoHide(1, Edge::kTop, true));   // holder asks again
    EXPECT_FALSE(shell.ClaimAutoHide(2, Edge::kTop, true));  // refused
    EXPECT_TRUE(shell.ClaimAutoHide(2, Edge::kLeft, true));  // other edge is free
    EXPECT_TRUE(shell.ClaimAutoHide(2, Edge::kTop, false));  // not the holder: claim stays
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 1u);

    // Remove keeps the claim: auto-hide takes the bar off the space list.
    shell.Register(1, nullptr);
    // Unregister drops the bar's strip but leaves its auto-hide claim, so bar 2 is still refused
    // the top edge.
    shell.Unregister(1);
    EXPECT_FALSE(shell.ClaimAutoHide(2, Edge::kTop, true));

    EXPECT_TRUE(shell.ClaimAutoHide(1, Edge::kTop, false));
    EXPECT_TRUE(shell.ClaimAutoHide(2, Edge::kTop, true));
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 2u);
}

TEST(InMemoryAppBarShell, NotifiesRegisteredBarsAndRecordsCalls) {
    InMemoryAppBarShell shell;
    Recorder a, b;
    shell.Register(1, &a);
    shell.Register(2, &b);
    // Bar 2's listener is removed with it, so only a hears the change.
    shell.Unregister(2);
    shell.Notify(ShellChange::kFullScreenOpened);
    EXPECT_EQ(a.got, std::vector<ShellChange>{ShellChange::kFullScreenOpened});
    EXPECT_TRUE(b.got.empty());

    shell.taskBarOnTop = false;
    EXPECT_FALSE(shell.TaskBarOnTop());
    shell.SetStacking(1, StackingBand::Bottom);
    EXPECT_EQ(shell.stacking.at(1), StackingBand::Bottom);
    // The record holds the call name, the bar id, two empty fields and the band as an int.
    EXPECT_EQ(shell.calls.back(), (AppBarCall{"SetStacking", 1, {}, {}, static_cast<int>(StackingBand::Bottom)}));
}

}  // namespace
}  // namespace pebble
