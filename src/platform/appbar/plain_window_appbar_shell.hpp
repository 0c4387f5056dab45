#pragma once
// The shell of a desktop without a dock service (no X11): the bar runs as a
// plain window, reserves no strip and moves past no other bar.
#include <set>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

class PlainWindowAppBarShell final : public AppBarShell {
public:
    bool New(AppBarHandle bar, AppBarClient* client) override;
    bool Remove(AppBarHandle bar) override;
    void QueryPos(AppBarHandle, Edge, DockRect&) override {}
    void SetPos(AppBarHandle, Edge, DockRect&) override {}
    // No other bar can hold the slot.
    bool SetAutoHideBar(AppBarHandle, Edge, bool) override { return true; }
    unsigned GetState() override { return 0; }
    void Activate(AppBarHandle) override {}
    void WindowPosChanged(AppBarHandle) override {}
    void SetStacking(AppBarHandle, StackingBand) override {}
    void PrepareWindow(AppBarHandle) override {}

private:
    std::set<AppBarHandle> bars_;
};

}  // namespace pebble
