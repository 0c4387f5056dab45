#pragma once
// Test double: the shell's semantics without a desktop, recording every call.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

struct AppBarCall {
    std::string message;  // the method called: "Register", "Unregister", "ProposeStrip", ...
    AppBarHandle bar = 0;
    std::optional<Edge> edge;  // ProposeStrip, ReserveStrip, ClaimAutoHide
    DockRect rc;               // ProposeStrip, ReserveStrip: the rectangle as handed in
    int value = 0;             // ClaimAutoHide: on; SetStacking: the band
    bool operator==(const AppBarCall&) const = default;
};

class InMemoryAppBarShell final : public AppBarShell {
public:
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

    // Sends a notification to every registered bar, as the shell would.
    void Notify(ShellChange change);

    bool IsRegistered(AppBarHandle bar) const { return bars_.count(bar) != 0; }
    // The strip reserved by a registered bar; nullptr when it reserves none.
    const DockRect* Reserved(AppBarHandle bar) const;
    // The bar holding the edge's auto-hide claim, 0 when none.
    AppBarHandle AutoHideHolder(Edge edge) const;

    bool taskBarOnTop = true;  // what TaskBarOnTop answers
    std::vector<AppBarCall> calls;
    std::map<AppBarHandle, StackingBand> stacking;  // last band per bar

private:
    void MovePastOthers(AppBarHandle bar, Edge edge, DockRect& rc) const;
    void Record(const char* message, AppBarHandle bar = 0, std::optional<Edge> edge = {}, DockRect rc = {},
                int value = 0);

    struct Bar {
        AppBarListener* listener = nullptr;
        bool reserves = false;
        Edge edge = Edge::kTop;
        DockRect rc;
    };
    std::map<AppBarHandle, Bar> bars_;
    std::map<Edge, AppBarHandle> autoHide_;
};

}  // namespace pebble
