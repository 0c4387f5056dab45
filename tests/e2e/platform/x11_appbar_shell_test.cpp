// The X11 toolbar shell against a real EWMH window manager (run under
// scripts/xsession.sh). Properties are read back over a connection of the
// test's own, not through the code under test.
#include "platform/x11/x11_appbar_shell.hpp"
#include "platform/x11/ewmh.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace pebble {
namespace {

constexpr int kWait = 5000;  // ms: an upper bound for the window manager to react

// The shell under test uses Qt's own display connection, the same one its widgets were created on.
xcb_connection_t* QtConnection() { return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection(); }

// A second client of the display.
class Probe {
public:
    // root_ is the first screen's root window, which holds _NET_WORKAREA.
    Probe() : c_(xcb_connect(nullptr, nullptr)), root_(xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root) {}
    ~Probe() { xcb_disconnect(c_); }

    xcb_atom_t Atom(const char* name) {
        auto* r = xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
        const xcb_atom_t a = r->atom;
        free(r);
        return a;
    }
    std::vector<uint32_t> Property(xcb_window_t w, const char* name) {
        // Reads up to 64 32-bit units of any type; with no reply, or a format other than 32, the
        // vector is empty.
        auto* r = xcb_get_property_reply(c_, xcb_get_property(c_, 0, w, Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
                                         nullptr);
        std::vector<uint32_t> v;
        if (r != nullptr && r->format == 32) {
            const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
            // The value length is in bytes, so it is divided by 4 to count 32-bit items.
            v.assign(d, d + xcb_get_property_value_length(r) / 4);
        }
        free(r);
        return v;
    }
    int WorkAreaTop() {
        const auto v = Property(root_, "_NET_WORKAREA");
        // _NET_WORKAREA holds x, y, width and height for each desktop; v[1] is the first desktop's
        // y, the top of the usable area, and -1 means the property is missing.
        return v.size() >= 4 ? static_cast<int>(v[1]) : -1;
    }
    bool HasState(xcb_window_t w, const char* state) {
        const auto v = Property(w, "_NET_WM_STATE");
        return std::find(v.begin(), v.end(), Atom(state)) != v.end();
    }
    xcb_window_t Owner(const std::string& selection) {
        auto* r = xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, Atom(selection.c_str())), nullptr);
        const xcb_window_t o = r != nullptr ? r->owner : XCB_NONE;
        free(r);
        return o;
    }
    // Takes the selection as another program would.
    void Claim(const std::string& selection) {
        const xcb_window_t w = xcb_generate_id(c_);
        // A 1x1 input-only window owns the selection for this connection and lives until the Probe
        // disconnects.
        xcb_create_window(c_, 0, w, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0,
                          nullptr);
        xcb_set_selection_owner(c_, w, Atom(selection.c_str()), XCB_CURRENT_TIME);
        // The owner is read back before the test goes on.
        ASSERT_EQ(Owner(selection), w);
    }

private:
    xcb_connection_t* c_;
    xcb_window_t root_;
};

struct Notes : AppBarListener {
    // Changes are recorded in the order the shell reports them.
    void ShellChanged(ShellChange change) override { got.push_back(change); }
    std::vector<ShellChange> got;
};

// A frameless top-level whose native window has been made a dock.
std::unique_ptr<QWidget> DockWidget(AppBarShell& shell) {
    auto w = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
    // winId creates the native window, so the shell can prepare it before it is shown.
    shell.PrepareWindow(w->winId());
    return w;
}

TEST(X11AppBarShell, BarsReserveStripsThatStackAndRemoveReleasesThem) {
    X11AppBarShell shell(QtConnection());
    Probe probe;
    auto first = DockWidget(shell);
    auto second = DockWidget(shell);
    const AppBarHandle a = first->winId(), b = second->winId();

    ASSERT_TRUE(shell.Register(a, nullptr));
    // A second Register of the same handle is refused.
    EXPECT_FALSE(shell.Register(a, nullptr));
    // DockRect is left, top, right, bottom: here a 30-pixel strip across 1024 pixels.
    DockRect rc{0, 0, 1024, 30};
    shell.ProposeStrip(a, Edge::kTop, rc);
    shell.ReserveStrip(a, Edge::kTop, rc);
    EXPECT_EQ(rc, (DockRect{0, 0, 1024, 30}));
    first->setGeometry(0, 0, 1024, 30);
    first->show();
    // The window manager updates the work area on its own schedule, so the test polls for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.WorkAreaTop() == 30; }, kWait));
    EXPECT_EQ(probe.Property(static_cast<xcb_window_t>(a), "_NET_WM_WINDOW_TYPE"),
              std::vector<uint32_t>{probe.Atom("_NET_WM_WINDOW_TYPE_DOCK")});
    // The strut holds top 30 and top_end_x 1023, which is 1024 - 1.
    EXPECT_EQ(probe.Property(static_cast<xcb_window_t>(a), "_NET_WM_STRUT_PARTIAL"),
              (std::vector<uint32_t>{0, 0, 30, 0, 0, 0, 0, 0, 0, 1023, 0, 0}));
    EXPECT_EQ(probe.Property(static_cast<xcb_window_t>(a), "_NET_WM_STRUT"), (std::vector<uint32_t>{0, 0, 30, 0}));
    // 0xFFFFFFFF as the desktop puts the dock on every desktop.
    EXPECT_EQ(probe.Property(static_cast<xcb_window_t>(a), "_NET_WM_DESKTOP"), std::vector<uint32_t>{0xFFFFFFFFu});

    // The second bar on the edge is placed inside the first.
    ASSERT_TRUE(shell.Register(b, nullptr));
    rc = {0, 0, 1024, 30};
    shell.ProposeStrip(b, Edge::kTop, rc);
    // ProposeStrip moves the second bar below the first, so its top becomes 30.
    EXPECT_EQ(rc.top, 30);
    // The bottom is moved along with the top, which keeps the 30-pixel height before the strip is
    // reserved.
    rc.bottom = rc.top + 30;
    shell.ReserveStrip(b, Edge::kTop, rc);
    EXPECT_EQ(rc, (DockRect{0, 30, 1024, 60}));
    second->setGeometry(0, 30, 1024, 30);
    second->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.WorkAreaTop() == 60; }, kWait));

    EXPECT_TRUE(shell.Unregister(b));
    // Unregistering the same handle twice reports false the second time.
    EXPECT_FALSE(shell.Unregister(b));
    // The struts are zeroed at once; the work area follows later.
    EXPECT_EQ(probe.Property(static_cast<xcb_window_t>(b), "_NET_WM_STRUT_PARTIAL"), std::vector<uint32_t>(12, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.WorkAreaTop() == 30; }, kWait));
    EXPECT_TRUE(shell.Unregister(a));
    // With both bars gone, the whole screen is usable again.
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.WorkAreaTop() == 0; }, kWait));
}

TEST(X11AppBarShell, AutoHideClaimIsOnePerEdgeAcrossPrograms) {
    X11AppBarShell shell(QtConnection());
    Probe probe;
    // Names for screen 0, used both by the shell and by the probes that claim them.
    const std::string top = X11AppBarShell::AutoHideSelectionName(0, Edge::kTop);
    const std::string left = X11AppBarShell::AutoHideSelectionName(0, Edge::kLeft);
    {
        // A separate connection stands for another program that holds the top edge.
        auto other = std::make_unique<Probe>();
        other->Claim(top);
        // The top edge belongs to the other program, so this bar is refused, while the free left
        // edge is granted.
        EXPECT_FALSE(shell.ClaimAutoHide(1, Edge::kTop, true));
        EXPECT_TRUE(shell.ClaimAutoHide(1, Edge::kLeft, true));
        EXPECT_NE(probe.Owner(left), static_cast<xcb_window_t>(XCB_NONE));
        EXPECT_FALSE(shell.ClaimAutoHide(2, Edge::kLeft, true));  // another bar of this program
        other.reset();                                            // the other program ends: its claim goes with it
    }
    // When the other connection closes, the X server drops its selection, so the top claim
    // succeeds once the shell sees it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.ClaimAutoHide(1, Edge::kTop, true); }, kWait));

    // A claim with false gives the edge up, and the owner becomes none.
    EXPECT_TRUE(shell.ClaimAutoHide(1, Edge::kLeft, false));
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.Owner(left) == XCB_NONE; }, kWait));
    Probe another;
    // Another program can then take the left edge; Claim asserts that it now owns it.
    another.Claim(left);
}

TEST(X11AppBarShell, StackingBandAndFullScreenNotices) {
    X11AppBarShell shell(QtConnection());
    Probe probe;
    Notes notes;
    auto bar = DockWidget(shell);
    const auto w = static_cast<xcb_window_t>(bar->winId());
    ASSERT_TRUE(shell.Register(bar->winId(), &notes));
    shell.SetStacking(bar->winId(), StackingBand::Bottom);  // before map: written into the property
    // Before the map, the state list already has BELOW, and STICKY along with it.
    EXPECT_TRUE(probe.HasState(w, "_NET_WM_STATE_BELOW"));
    EXPECT_TRUE(probe.HasState(w, "_NET_WM_STATE_STICKY"));
    bar->setGeometry(0, 738, 1024, 30);
    bar->show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return probe.HasState(w, "_NET_WM_STATE_BELOW"); }, kWait));
    shell.SetStacking(bar->winId(), StackingBand::TopMost);  // mapped: asked of the window manager
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return probe.HasState(w, "_NET_WM_STATE_ABOVE") && !probe.HasState(w, "_NET_WM_STATE_BELOW"); }, kWait));
    EXPECT_TRUE(shell.TaskBarOnTop());

    // A full-screen window in the same process makes the shell tell the registered listener
    // kFullScreenOpened, and returning it to normal size tells kFullScreenClosed.
    QWidget player;
    player.showFullScreen();
    player.activateWindow();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !notes.got.empty() && notes.got.back() == ShellChange::kFullScreenOpened; }, kWait));
    player.showNormal();
    EXPECT_TRUE(QTest::qWaitFor([&] { return notes.got.back() == ShellChange::kFullScreenClosed; }, kWait));
    shell.Unregister(bar->winId());
}

// Each name is asked of the server once: later asks send no request at all.
TEST(EwmhAtoms, EachNameIsAskedOfTheServerOnce) {
    xcb_connection_t* c = QtConnection();
    Probe probe;
    const auto nextSequence = [c] {
        // Each request takes the next sequence number; a GetInputFocus whose reply is discarded
        // shows where the counter stands.
        const xcb_get_input_focus_cookie_t probeRequest = xcb_get_input_focus(c);
        xcb_discard_reply(c, probeRequest.sequence);
        return probeRequest.sequence;
    };
    for (const char* name : {"_NET_WM_STATE", "_NET_WM_STRUT_PARTIAL", "_PEBBLECAL_ATOM_TEST"}) {
        // Probe interns each name on its own connection, which gives the value to compare against.
        EXPECT_EQ(ewmh::Atom(c, name), probe.Atom(name)) << name;
        const unsigned before = nextSequence();
        EXPECT_EQ(ewmh::Atom(c, name), probe.Atom(name)) << name;
        // before + 1 means the second ewmh::Atom call sent no request between the two probe
        // requests.
        EXPECT_EQ(nextSequence(), before + 1) << name;
    }
}

}  // namespace
}  // namespace pebble

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("QT_SCALE_FACTOR", "1", 1);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
