/*
 * Drives DockController through a recording window, an in-memory app-bar shell, fixed screen
 * metrics and a recording message box. Each Bar pairs one window with its own controller, while
 * every bar in a test shares the fixture's shell and metrics, so one bar's reserved strip or
 * auto-hide claim changes where the next one lands. Tests call Start first, then read the window's
 * last rectangle and layout requests, and the shell's registration, reserved strip, stacking band
 * and auto-hide holder. Shell notifications stand for desktop changes that make the controller
 * dock again.
 */
#include "ui/frame/dock_controller.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/doubles/fixed_system_metrics.hpp"
#include "platform/doubles/in_memory_appbar_shell.hpp"
#include "platform/doubles/recording_message_box.hpp"

namespace pebble {
namespace {

// Draws nothing: MoveTo keeps the last rectangle, ShowCollapsedLook the last flag, and LayoutStrip
// appends every request, so tests can count layouts.
struct FakeWindow final : DockWindow {
    explicit FakeWindow(AppBarHandle h) : handle(h) {}
    AppBarHandle Handle() const override { return handle; }
    void MoveTo(const DockRect& r) override { rect = r; }
    void ShowCollapsedLook(bool c) override { collapsedLook = c; }
    void LayoutStrip(bool horizontal, Edge edge) override { layouts.push_back({horizontal, edge}); }
    // Returns the field for every edge. With 0 the controller yields the 35-pixel side strips and
    // 32-pixel top and bottom strips the tests expect.
    int Thickness(Edge, int) const override { return thickness; }
    int thickness = 0;  // the classic sizes

    AppBarHandle handle;
    DockRect rect;
    bool collapsedLook = false;
    std::vector<std::pair<bool, Edge>> layouts;
};

// One bar of ours on the shared in-memory desktop.
struct Bar {
    // The members are built in declaration order, so the window and the message box exist before
    // the controller is built on them.
    Bar(AppBarShell& shell, SystemMetrics& metrics, AppBarHandle h)
        : window(h), dock(window, shell, metrics, messages) {}
    FakeWindow window;
    RecordingMessageBox messages;
    DockController dock;
};

class DockControllerTest : public ::testing::Test {
protected:
    InMemoryAppBarShell shell;
    FixedSystemMetrics metrics;  // 1024 x 768
};

const DockRect* Reserved(const InMemoryAppBarShell& s, AppBarHandle h) { return s.Reserved(h); }

TEST_F(DockControllerTest, DocksOnEveryEdgeAndReservesItsStrip) {
    struct Case {
        Edge edge;
        DockRect rect;
    } cases[] = {{Edge::kLeft, {0, 0, 35, 768}},
                 {Edge::kTop, {0, 0, 1024, 32}},
                 {Edge::kRight, {989, 0, 1024, 768}},
                 {Edge::kBottom, {0, 736, 1024, 768}}};
    // Each case docks a new bar under handle 7 and stops it, and Stop must unregister it so no
    // strip carries over. The reserved strip equals the window rectangle: on the right, 1024 - 35
    // = 989.
    for (const Case& c : cases) {
        Bar bar(shell, metrics, 7);
        ASSERT_TRUE(bar.dock.Start(c.edge, false));
        EXPECT_EQ(bar.window.rect, c.rect) << EdgeCode(c.edge);
        ASSERT_NE(Reserved(shell, 7), nullptr);
        EXPECT_EQ(*Reserved(shell, 7), (DockRect{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}));
        // Top and bottom ask for a horizontal layout, left and right for a vertical one.
        EXPECT_EQ(bar.window.layouts.back(), std::make_pair(IsHorizontalEdge(c.edge), c.edge));
        bar.dock.Stop();
        EXPECT_FALSE(shell.IsRegistered(7));
    }
}

TEST_F(DockControllerTest, SecondBarOnAnEdgeSitsInsideTheFirstWithItsOwnThickness) {
    Bar first(shell, metrics, 1), second(shell, metrics, 2);
    ASSERT_TRUE(first.dock.Start(Edge::kBottom, false));
    ASSERT_TRUE(second.dock.Start(Edge::kBottom, false));
    // The second bottom bar stacks above the first one's strip, 736 - 32 = 704. On the left the
    // second bar starts at the first one's right edge, 35.
    EXPECT_EQ(second.window.rect, (DockRect{0, 704, 1024, 736}));
    Bar left1(shell, metrics, 3), left2(shell, metrics, 4);
    left1.dock.Start(Edge::kLeft, false);
    left2.dock.Start(Edge::kLeft, false);
    EXPECT_EQ(left2.window.rect, (DockRect{35, 0, 70, 768}));
}

// While the task bar is on top, the bar is topmost, a full-screen window sends it to the bottom,
// and closing that window restores it.
TEST_F(DockControllerTest, StackingBandFollowsTheShellState) {
    Bar bar(shell, metrics, 5);
    bar.dock.Start(Edge::kTop, false);
    EXPECT_EQ(shell.stacking.at(5), StackingBand::TopMost);
    shell.Notify(ShellChange::kFullScreenOpened);
    EXPECT_EQ(shell.stacking.at(5), StackingBand::Bottom);
    shell.Notify(ShellChange::kFullScreenClosed);
    EXPECT_EQ(shell.stacking.at(5), StackingBand::TopMost);

    shell.taskBarOnTop = false;
    shell.Notify(ShellChange::kStacking);
    EXPECT_EQ(shell.stacking.at(5), StackingBand::Bottom);
    shell.Notify(ShellChange::kFullScreenOpened);
    // The entry is erased so the test can see that closing full screen sets no band when the bar
    // is not meant to be on top.
    shell.stacking.erase(5);
    shell.Notify(ShellChange::kFullScreenClosed);  // not always on top: left where it is
    EXPECT_EQ(shell.stacking.count(5), 0u);
}

TEST_F(DockControllerTest, ScreenSizeChangeRedocks) {
    Bar bar(shell, metrics, 5);
    bar.dock.Start(Edge::kRight, false);
    metrics.screenWidth = 1280;
    metrics.screenHeight = 1024;
    shell.Notify(ShellChange::kScreen);
    // Docking again uses the new 1280 x 1024 screen: 1280 - 35 = 1245. The layout count stays 1
    // because the edge and its orientation are unchanged.
    EXPECT_EQ(bar.window.rect, (DockRect{1245, 0, 1280, 1024}));
    EXPECT_EQ(bar.window.layouts.size(), 1u);  // the cells keep their layout
}

// 1280x800 primary and 1024x768 on its right, as two monitors of one screen.
const std::vector<Monitor> kTwoMonitors{{"DP-1", {0, 0, 1280, 800}, true}, {"HDMI-1", {1280, 0, 2304, 768}, false}};

TEST_F(DockControllerTest, DocksOnTheChosenMonitorAndReservesOnlyOnItsOuterEdges) {
    metrics.monitors = kTwoMonitors;
    struct Case {
        const char* monitor;
        Edge edge;
        DockRect rect;
        bool reserves;
    } cases[] = {
        {"", Edge::kTop, {0, 0, 1280, 32}, true},
        {"HDMI-1", Edge::kTop, {1280, 0, 2304, 32}, true},
        {"HDMI-1", Edge::kBottom, {1280, 736, 2304, 768}, true},
        {"HDMI-1", Edge::kRight, {2269, 0, 2304, 768}, true},
        {"HDMI-1", Edge::kLeft, {1280, 0, 1315, 768}, false},  // between the monitors
        {"DP-1", Edge::kRight, {1245, 0, 1280, 800}, false},
        {"DP-1", Edge::kLeft, {0, 0, 35, 800}, true},
    };
    // An empty monitor name docks on the primary. Only an edge on the outside of the whole desktop
    // reserves a strip. HDMI-1's left and DP-1's right face the other monitor, so they hold an
    // empty rectangle.
    for (const Case& c : cases) {
        Bar bar(shell, metrics, 7);
        // Set before Start so the first placement already uses the chosen monitor.
        bar.dock.m_strMonitor = c.monitor;
        ASSERT_TRUE(bar.dock.Start(c.edge, false));
        EXPECT_EQ(bar.window.rect, c.rect) << c.monitor << ' ' << EdgeCode(c.edge);
        const DockRect held = c.reserves ? DockRect{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom} : DockRect{};
        EXPECT_EQ(*Reserved(shell, 7), held) << c.monitor << ' ' << EdgeCode(c.edge);
        bar.dock.Stop();
    }
}

TEST_F(DockControllerTest, TopBarsOnTwoMonitorsDoNotStack) {
    metrics.monitors = kTwoMonitors;
    Bar first(shell, metrics, 1), second(shell, metrics, 2);
    second.dock.m_strMonitor = "HDMI-1";
    ASSERT_TRUE(first.dock.Start(Edge::kTop, false));
    ASSERT_TRUE(second.dock.Start(Edge::kTop, false));
    // The bars are on different monitors, so the second stays at y 0 instead of stacking below the
    // first.
    EXPECT_EQ(second.window.rect, (DockRect{1280, 0, 2304, 32}));
}

TEST_F(DockControllerTest, MonitorChangesRedockAndAGoneMonitorFallsBackToThePrimary) {
    metrics.monitors = kTwoMonitors;
    Bar bar(shell, metrics, 5);
    bar.dock.m_strMonitor = "HDMI-1";
    bar.dock.Start(Edge::kTop, false);
    metrics.monitors[1].rect = {1280, 0, 3200, 1080};  // the second monitor grows
    shell.Notify(ShellChange::kScreen);
    EXPECT_EQ(bar.window.rect, (DockRect{1280, 0, 3200, 32}));
    metrics.monitors.pop_back();  // and is unplugged
    shell.Notify(ShellChange::kScreen);
    // With HDMI-1 gone, the bar falls back to the primary's top edge, 1280 wide, and it returns to
    // HDMI-1 once the monitor is back.
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1280, 32}));
    EXPECT_EQ(bar.dock.m_strMonitor, "HDMI-1");  // the choice stays for its return
    metrics.monitors = kTwoMonitors;
    shell.Notify(ShellChange::kScreen);
    EXPECT_EQ(bar.window.rect, (DockRect{1280, 0, 2304, 32}));
}

TEST_F(DockControllerTest, AutoHideReleasesTheStripAndSlidesInAndOut) {
    Bar bar(shell, metrics, 5);
    bar.dock.Start(Edge::kTop, false);
    // Turning auto-hide on releases the reserved strip and claims the top edge as hidden instead.
    // The bar keeps its full 32-pixel rectangle until it collapses.
    ASSERT_TRUE(bar.dock.SetAutoHide(true));
    EXPECT_FALSE(shell.IsRegistered(5));
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 5u);
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 32}));

    bar.dock.Activated(false);
    EXPECT_TRUE(bar.dock.m_bCollapsed);
    EXPECT_TRUE(bar.window.collapsedLook);
    // Losing activation collapses the bar to a 2-pixel strip with the collapsed look.
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 2}));

    // Touching the pointer slides the bar out and returns true only when it moved, so a second
    // touch returns false.
    EXPECT_TRUE(bar.dock.PointerTouched());
    EXPECT_FALSE(bar.window.collapsedLook);
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 32}));
    EXPECT_FALSE(bar.dock.PointerTouched());  // already out

    // The bar collapses again only when both flags passed are false.
    EXPECT_FALSE(bar.dock.WatchPointer(true, false));
    EXPECT_FALSE(bar.dock.WatchPointer(false, true));
    EXPECT_TRUE(bar.dock.WatchPointer(false, false));
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 2}));

    ASSERT_TRUE(bar.dock.SetAutoHide(false));
    EXPECT_TRUE(shell.IsRegistered(5));
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 0u);
    EXPECT_FALSE(bar.window.collapsedLook);  // docked with its border and strip back
    EXPECT_FALSE(bar.dock.m_bCollapsed);
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 32}));
    bar.dock.Activated(false);  // a docked bar never slides
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 32}));
}

// Handle 99 holds the top edge's hidden claim beforehand, so the bar's claim is refused. The
// controller shows one error message and keeps the bar registered with its strip reserved.
TEST_F(DockControllerTest, RefusedAutoHideShowsTheMessageAndStaysDocked) {
    ASSERT_TRUE(shell.ClaimAutoHide(99, Edge::kTop, true));
    Bar bar(shell, metrics, 5);
    bar.dock.Start(Edge::kTop, false);
    EXPECT_FALSE(bar.dock.SetAutoHide(true));
    ASSERT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_EQ(
        bar.messages.shown[0].text,
        "このエッジにはすでに\t「隠す」設定のタスクバーがあります．\n同一のエッジに複数のタスクバーは隠せません．");
    EXPECT_EQ(bar.messages.shown[0].icon, MessageIcon::Error);
    EXPECT_FALSE(bar.dock.m_bAutoHide);
    EXPECT_TRUE(shell.IsRegistered(5));
    EXPECT_NE(Reserved(shell, 5), nullptr);
}

TEST_F(DockControllerTest, EdgeChangeWhileHiddenMovesTheClaim) {
    Bar bar(shell, metrics, 5);
    // Passing true to Start begins hidden, so the top claim is held at once.
    ASSERT_TRUE(bar.dock.Start(Edge::kTop, true));
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 5u);
    bar.dock.Activated(false);  // collapsed, as behind an open settings sheet

    // Changing the edge while hidden moves the claim from top to bottom, leaves the bar
    // unregistered, and places it at the bottom, 768 - 32 = 736.
    bar.dock.SetEdge(Edge::kBottom);
    EXPECT_EQ(shell.AutoHideHolder(Edge::kTop), 0u);
    EXPECT_EQ(shell.AutoHideHolder(Edge::kBottom), 5u);
    EXPECT_TRUE(bar.dock.m_bAutoHide);
    EXPECT_FALSE(shell.IsRegistered(5));
    EXPECT_EQ(bar.window.rect, (DockRect{0, 736, 1024, 768}));
    Bar other(shell, metrics, 6);
    EXPECT_TRUE(shell.ClaimAutoHide(6, Edge::kTop, true));  // another program can now hide on the top

    // Refused on the new edge: docked there, with border and strip back.
    bar.dock.Activated(false);
    // Handle 6 now holds the top claim, so moving back is refused. The bar shows the message and
    // docks on the top, with auto-hide and collapse both cleared.
    bar.dock.SetEdge(Edge::kTop);
    EXPECT_EQ(bar.messages.shown.size(), 1u);
    EXPECT_FALSE(bar.dock.m_bAutoHide);
    EXPECT_FALSE(bar.dock.m_bCollapsed);
    EXPECT_FALSE(bar.window.collapsedLook);
    EXPECT_TRUE(shell.IsRegistered(5));
    EXPECT_EQ(bar.window.rect, (DockRect{0, 0, 1024, 32}));
}

}  // namespace
}  // namespace pebble
