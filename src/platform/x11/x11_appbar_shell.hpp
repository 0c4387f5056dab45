#pragma once
// The toolbar shell on an EWMH window manager, over Qt's own xcb connection.
// A registered bar is a dock window whose struts reserve its strip; the
// one-auto-hide-bar-per-edge rule is an X selection per screen and edge,
// which the X server drops when the process ends.
#include <xcb/xcb.h>
#include <map>
#include <memory>
#include <vector>

#include "platform/appbar/appbar_shell.hpp"
#include "platform/x11/strut.hpp"

class QObject;

namespace pebble {

class X11AppBarShell final : public AppBarShell {
public:
    // c: Qt's connection (QNativeInterface::QX11Application). Needs a QGuiApplication.
    explicit X11AppBarShell(xcb_connection_t* c);
    ~X11AppBarShell() override;
    X11AppBarShell(const X11AppBarShell&) = delete;
    X11AppBarShell& operator=(const X11AppBarShell&) = delete;

    bool Register(AppBarHandle bar, AppBarListener* listener) override;
    bool Unregister(AppBarHandle bar) override;
    void ProposeStrip(AppBarHandle bar, Edge edge, DockRect& rc) override;
    void ReserveStrip(AppBarHandle bar, Edge edge, DockRect& rc) override;
    bool ClaimAutoHide(AppBarHandle bar, Edge edge, bool on) override;
    bool TaskBarOnTop() override;
    void BarActivated(AppBarHandle bar) override;
    void BarMoved(AppBarHandle bar) override;
    void SetStacking(AppBarHandle bar, StackingBand band) override;
    void PrepareWindow(AppBarHandle bar) override;

    // The selection that stands for the auto-hide claim of an edge.
    static std::string AutoHideSelectionName(int screen, Edge edge);

private:
    class EventFilter;
    struct Bar {
        AppBarListener* listener = nullptr;
    };
    struct Claim {
        AppBarHandle bar = 0;
        xcb_window_t owner = XCB_NONE;
    };

    void OnRootProperty(xcb_window_t window, xcb_atom_t atom);
    void WatchActiveWindow();
    // Windows that may reserve room: the managed clients and the root's
    // children (an unmanaged dock).
    std::vector<xcb_window_t> Candidates() const;
    // Other windows' struts changed (a panel came, went or grew): the bars
    // dock again. Their own struts are left out, so a bar's docking does not
    // call itself.
    void OtherStrutsMayHaveChanged(bool clientsChanged);
    void NotifyAll(ShellChange change);
    xcb_screen_t* Screen(int* number = nullptr) const;

    xcb_connection_t* c_;
    xcb_window_t root_;
    xcb_atom_t activeAtom_, stateAtom_, fullScreenAtom_;  // looked at on every root property change
    xcb_atom_t clientListAtom_, workAreaAtom_, strutAtom_, strutPartialAtom_;
    std::map<xcb_window_t, StrutValues> otherStruts_;  // as last seen
    std::map<AppBarHandle, Bar> bars_;
    std::map<Edge, Claim> claims_;
    xcb_window_t active_ = XCB_NONE;
    bool fullScreen_ = false;
    std::unique_ptr<EventFilter> filter_;
    std::unique_ptr<QObject> context_;  // owns the screen connections
};

}  // namespace pebble
