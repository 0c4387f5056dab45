#pragma once
// The shell of a desktop without a dock service (no X11): the bar runs as a
// plain window, reserves no strip and moves past no other bar.
#include <set>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

class PlainWindowAppBarShell final : public AppBarShell {
public:
    bool Register(AppBarHandle bar, AppBarListener* listener) override;
    bool Unregister(AppBarHandle bar) override;
    void ProposeStrip(AppBarHandle, Edge, DockRect&) override {}
    void ReserveStrip(AppBarHandle, Edge, DockRect&) override {}
    // No other bar can hold the slot.
    bool ClaimAutoHide(AppBarHandle, Edge, bool) override { return true; }
    bool TaskBarOnTop() override { return false; }
    void BarActivated(AppBarHandle) override {}
    void BarMoved(AppBarHandle) override {}
    void SetStacking(AppBarHandle, StackingBand) override {}
    void PrepareWindow(AppBarHandle) override {}

private:
    std::set<AppBarHandle> bars_;
};

}  // namespace pebble
