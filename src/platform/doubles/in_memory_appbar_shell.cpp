/*
 * Keeps an in-memory map of registered bars and a per-edge map of auto-hide holders, and appends
 * each interface call to `calls` before acting on it. ProposeStrip and ReserveStrip both push the
 * rectangle past every other bar that reserves the same edge, using MovePast. Only ReserveStrip
 * stores the result, so each later reservation is moved past the earlier ones. Tests drive
 * listeners through Notify and read the state back through Reserved and AutoHideHolder.
 */
#include "platform/doubles/in_memory_appbar_shell.hpp"

#include "platform/appbar/edge_strip.hpp"

namespace pebble {

void InMemoryAppBarShell::Record(const char* message, AppBarHandle bar, std::optional<Edge> edge, DockRect rc,
                                 int value) {
    calls.push_back(AppBarCall{message, bar, edge, rc, value});
}

// The bar's own earlier reservation is skipped, so reserving again does not push it past itself.
// Bars that only proposed a strip are never counted.
void InMemoryAppBarShell::MovePastOthers(AppBarHandle bar, Edge edge, DockRect& rc) const {
    for (const auto& [other, b] : bars_) {
        if (other != bar && b.reserves && b.edge == edge) MovePast(edge, b.rc, rc);
    }
}

bool InMemoryAppBarShell::Register(AppBarHandle bar, AppBarListener* listener) {
    Record("Register", bar);
    // emplace leaves an existing entry untouched, so registering a handle twice returns false and
    // keeps the first listener.
    return bars_.emplace(bar, Bar{listener, false, Edge::kTop, {}}).second;
}

bool InMemoryAppBarShell::Unregister(AppBarHandle bar) {
    Record("Unregister", bar);
    // False when the handle was not registered; only bars_ changes here.
    return bars_.erase(bar) != 0;
}

void InMemoryAppBarShell::ProposeStrip(AppBarHandle bar, Edge edge, DockRect& rc) {
    Record("ProposeStrip", bar, edge, rc);
    MovePastOthers(bar, edge, rc);
}

void InMemoryAppBarShell::ReserveStrip(AppBarHandle bar, Edge edge, DockRect& rc) {
    Record("ReserveStrip", bar, edge, rc);
    MovePastOthers(bar, edge, rc);
    auto it = bars_.find(bar);
    // An unregistered bar still has its rectangle adjusted and the call recorded, but nothing is
    // stored.
    if (it == bars_.end()) return;
    it->second.reserves = true;
    it->second.edge = edge;
    it->second.rc = rc;
}

bool InMemoryAppBarShell::ClaimAutoHide(AppBarHandle bar, Edge edge, bool on) {
    Record("ClaimAutoHide", bar, edge, {}, on ? 1 : 0);
    auto it = autoHide_.find(edge);
    if (on) {
        // Another bar's claim on the edge refuses this one, while the same bar claiming again
        // succeeds.
        if (it != autoHide_.end() && it->second != bar) return false;
        autoHide_[edge] = bar;
    } else if (it != autoHide_.end() && it->second == bar) {
        autoHide_.erase(it);
    }
    return true;
}

bool InMemoryAppBarShell::TaskBarOnTop() {
    Record("TaskBarOnTop");
    return taskBarOnTop;
}

void InMemoryAppBarShell::BarActivated(AppBarHandle bar) { Record("BarActivated", bar); }

void InMemoryAppBarShell::BarMoved(AppBarHandle bar) { Record("BarMoved", bar); }

void InMemoryAppBarShell::SetStacking(AppBarHandle bar, StackingBand band) {
    Record("SetStacking", bar, {}, {}, static_cast<int>(band));
    stacking[bar] = band;
}

void InMemoryAppBarShell::PrepareWindow(AppBarHandle bar) { Record("PrepareWindow", bar); }

void InMemoryAppBarShell::Notify(ShellChange change) {
    // A listener may register or remove bars while notified: walk a copy.
    const auto bars = bars_;
    for (const auto& [handle, b] : bars) {
        if (b.listener != nullptr) b.listener->ShellChanged(change);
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
