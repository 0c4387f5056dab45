#pragma once
// Test double: the shell's semantics without a desktop, recording every call.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

struct AppBarCall {
    std::string message;  // "NEW", "REMOVE", "QUERYPOS", "SETPOS", "SETAUTOHIDEBAR", "GETSTATE",
                          // "ACTIVATE", "WINDOWPOSCHANGED", "SETSTACKING", "PREPAREWINDOW"
    AppBarHandle bar = 0;
    std::optional<Edge> edge;  // QUERYPOS, SETPOS, SETAUTOHIDEBAR
    DockRect rc;               // QUERYPOS, SETPOS: the rectangle as handed in
    long lParam = 0;           // SETAUTOHIDEBAR: on; SETSTACKING: the band
    bool operator==(const AppBarCall&) const = default;
};

class InMemoryAppBarShell final : public AppBarShell {
public:
    bool New(AppBarHandle bar, AppBarClient* client) override;
    bool Remove(AppBarHandle bar) override;
    void QueryPos(AppBarHandle bar, Edge edge, DockRect& rc) override;
    void SetPos(AppBarHandle bar, Edge edge, DockRect& rc) override;
    bool SetAutoHideBar(AppBarHandle bar, Edge edge, bool on) override;
    unsigned GetState() override;
    void Activate(AppBarHandle bar) override;
    void WindowPosChanged(AppBarHandle bar) override;
    void SetStacking(AppBarHandle bar, StackingBand band) override;
    void PrepareWindow(AppBarHandle bar) override;

    // Sends a notification to every registered bar, as the shell would.
    void Notify(int notification, long lParam = 0);

    bool IsRegistered(AppBarHandle bar) const { return bars_.count(bar) != 0; }
    // The strip reserved by a registered bar; nullptr when it reserves none.
    const DockRect* Reserved(AppBarHandle bar) const;
    // The bar holding the edge's auto-hide claim, 0 when none.
    AppBarHandle AutoHideHolder(Edge edge) const;

    unsigned state = ABS_ALWAYSONTOP;  // what GetState answers
    std::vector<AppBarCall> calls;
    std::map<AppBarHandle, StackingBand> stacking;  // last band per bar

private:
    void MovePastOthers(AppBarHandle bar, Edge edge, DockRect& rc) const;
    void Record(const char* message, AppBarHandle bar = 0, std::optional<Edge> edge = {}, DockRect rc = {},
                long lParam = 0);

    struct Bar {
        AppBarClient* client = nullptr;
        bool reserves = false;
        Edge edge = Edge::kTop;
        DockRect rc;
    };
    std::map<AppBarHandle, Bar> bars_;
    std::map<Edge, AppBarHandle> autoHide_;
};

}  // namespace pebble
