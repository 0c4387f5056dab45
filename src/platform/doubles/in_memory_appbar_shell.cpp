#include "platform/doubles/in_memory_appbar_shell.hpp"

#include "platform/appbar/edge_strip.hpp"

namespace pebble {

void InMemoryAppBarShell::Record(const char* message, AppBarHandle bar, std::optional<Edge> edge, DockRect rc,
                                 long lParam) {
    calls.push_back(AppBarCall{message, bar, edge, rc, lParam});
}

void InMemoryAppBarShell::MovePastOthers(AppBarHandle bar, Edge edge, DockRect& rc) const {
    for (const auto& [other, b] : bars_) {
        if (other != bar && b.reserves && b.edge == edge) MovePast(edge, b.rc, rc);
    }
}

bool InMemoryAppBarShell::New(AppBarHandle bar, AppBarClient* client) {
    Record("NEW", bar);
    return bars_.emplace(bar, Bar{client, false, Edge::kTop, {}}).second;
}

bool InMemoryAppBarShell::Remove(AppBarHandle bar) {
    Record("REMOVE", bar);
    return bars_.erase(bar) != 0;
}

void InMemoryAppBarShell::QueryPos(AppBarHandle bar, Edge edge, DockRect& rc) {
    Record("QUERYPOS", bar, edge, rc);
    MovePastOthers(bar, edge, rc);
}

void InMemoryAppBarShell::SetPos(AppBarHandle bar, Edge edge, DockRect& rc) {
    Record("SETPOS", bar, edge, rc);
    MovePastOthers(bar, edge, rc);
    auto it = bars_.find(bar);
    if (it == bars_.end()) return;
    it->second.reserves = true;
    it->second.edge = edge;
    it->second.rc = rc;
}

bool InMemoryAppBarShell::SetAutoHideBar(AppBarHandle bar, Edge edge, bool on) {
    Record("SETAUTOHIDEBAR", bar, edge, {}, on ? 1 : 0);
    auto it = autoHide_.find(edge);
    if (on) {
        if (it != autoHide_.end() && it->second != bar) return false;
        autoHide_[edge] = bar;
    } else if (it != autoHide_.end() && it->second == bar) {
        autoHide_.erase(it);
    }
    return true;
}

unsigned InMemoryAppBarShell::GetState() {
    Record("GETSTATE");
    return state;
}

void InMemoryAppBarShell::Activate(AppBarHandle bar) { Record("ACTIVATE", bar); }

void InMemoryAppBarShell::WindowPosChanged(AppBarHandle bar) { Record("WINDOWPOSCHANGED", bar); }

void InMemoryAppBarShell::SetStacking(AppBarHandle bar, StackingBand band) {
    Record("SETSTACKING", bar, {}, {}, static_cast<long>(band));
    stacking[bar] = band;
}

void InMemoryAppBarShell::PrepareWindow(AppBarHandle bar) { Record("PREPAREWINDOW", bar); }

void InMemoryAppBarShell::Notify(int notification, long lParam) {
    // A client may register or remove bars while notified: walk a copy.
    const auto bars = bars_;
    for (const auto& [handle, b] : bars) {
        if (b.client != nullptr) b.client->OnAppBarNotify(notification, lParam);
    }
}

const DockRect* InMemoryAppBarShell::Reserved(AppBarHandle bar) const {
    auto it = bars_.find(bar);
    return it != bars_.end() && it->second.reserves ? &it->second.rc : nullptr;
}

AppBarHandle InMemoryAppBarShell::AutoHideHolder(Edge edge) const {
    auto it = autoHide_.find(edge);
    return it == autoHide_.end() ? 0 : it->second;
}

}  // namespace pebble
