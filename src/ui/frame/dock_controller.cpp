/*
 * Keeps the bar docked through the AppBarShell. Start registers the bar, docks it to its edge and
 * picks its stacking band. QuerySetPos turns a wanted rect into a strip the shell proposes and
 * reserves; on an edge between monitors it gives the room back and just moves the window.
 * Auto-hide takes the bar off the shell's list and moves it to its edge rect, after which SlideBar
 * switches between the collapsed and shown rects, with m_bCollapsed recording which one holds.
 */
#include "ui/frame/dock_controller.hpp"

#include "platform/message_box.hpp"
#include "platform/metrics/system_metrics.hpp"

namespace pebble {
DockController::DockController(DockWindow& window, AppBarShell& shell, SystemMetrics& metrics, MessageBox& messages)
    : window_(window), shell_(shell), metrics_(metrics), messages_(messages) {}

DockMetrics DockController::Metrics() const {
    // The screen fields stay zero unless a monitor is found. Thickness comes last because it needs
    // the screen's length along the edge.
    DockMetrics m{0, 0, metrics_.SmallIconHeight(), metrics_.EdgeHeight(), metrics_.FrameHeight()};
    const std::vector<Monitor> monitors = metrics_.Monitors();
    if (const Monitor* monitor = ChooseMonitor(monitors, m_strMonitor)) {
        m.screenLeft = monitor->rect.left;
        m.screenTop = monitor->rect.top;
        m.screenWidth = monitor->rect.right - monitor->rect.left;
        m.screenHeight = monitor->rect.bottom - monitor->rect.top;
    }
    // Horizontal edges use the screen width and vertical ones the height. For example, a top edge
    // on a 1920×1080 monitor asks for the thickness of a 1920-pixel bar.
    m.thickness = window_.Thickness(m_nEdge, IsHorizontalEdge(m_nEdge) ? m.screenWidth : m.screenHeight);
    return m;
}

bool DockController::ReservesRoom() const {
    const std::vector<Monitor> monitors = metrics_.Monitors();
    const Monitor* monitor = ChooseMonitor(monitors, m_strMonitor);
    // A missing monitor counts as reserving, as does any edge not shared with another monitor.
    return monitor == nullptr || !EdgeBetweenMonitors(monitors, *monitor, m_nEdge);
}

bool DockController::Start(Edge edge, bool autoHide) {
    m_nEdge = edge;
    m_bAutoHide = autoHide;
    // Nothing is docked when the shell refuses registration.
    if (!RegisterAppBar(true)) return false;
    // With m_bAutoHide already set, SetEdge turns auto-hide off, docks, then claims it again on
    // this edge.
    SetEdge(m_nEdge);
    ShellChanged(ShellChange::kStacking);
    return true;
}

void DockController::Stop() { RegisterAppBar(false); }

bool DockController::RegisterAppBar(bool on) {
    return on ? shell_.Register(window_.Handle(), this) : shell_.Unregister(window_.Handle());
}

void DockController::QuerySetPos(const DockRect& rect) {
    if (!ReservesRoom()) {
        // Lies over the windows there; an empty strip gives back any room held.
        DockRect none;
        shell_.ReserveStrip(window_.Handle(), m_nEdge, none);
        window_.MoveTo(rect);
        return;
    }
    const DockMetrics m = Metrics();
    const PositionQuery q = MakePositionQuery(rect, m_nEdge, m);
    DockRect rc = q.proposal;
    shell_.ProposeStrip(window_.Handle(), m_nEdge, rc);
    // The rect handed to the shell's proposal is cut back to this edge's thickness before it is
    // reserved, so the bar keeps its own depth.
    rc = EdgeRect(rc, m_nEdge, q.thickness);
    shell_.ReserveStrip(window_.Handle(), m_nEdge, rc);
    window_.MoveTo(rc);
}

void DockController::DockToEdge() {
    const DockMetrics m = Metrics();
    QuerySetPos(ScreenEdgeRect(m_nEdge, GetBarSize(m_nEdge, m), m));
}

bool DockController::SetAutoHide(bool on) {
    // Asking for the state already held succeeds without touching the shell.
    if (on == m_bAutoHide) return true;
    if (!shell_.ClaimAutoHide(window_.Handle(), m_nEdge, on)) {
        messages_.Show(kAutoHideRefused, MessageIcon::Error);
        return false;
    }
    m_bAutoHide = on;
    const DockMetrics m = Metrics();
    const DockRect rect = ScreenEdgeRect(m_nEdge, GetBarSize(m_nEdge, m), m);
    // An auto-hidden bar is unregistered so it reserves no room; turning auto-hide off registers
    // it again.
    RegisterAppBar(!on);
    if (on) {
        // Goes straight to the edge rect with no position query.
        window_.MoveTo(rect);
        return true;
    }
    // A bar collapsed while auto-hidden (an open dialog deactivates it) would
    // otherwise stay a bare line once docked: SlideBar no longer acts.
    if (m_bCollapsed) {
        window_.ShowCollapsedLook(false);
        m_bCollapsed = false;
    }
    QuerySetPos(rect);
    return true;
}

void DockController::SlideBar(bool collapse) {
    // Only an auto-hidden bar slides; a docked one ignores this.
    if (!m_bAutoHide) return;
    window_.ShowCollapsedLook(collapse);
    window_.MoveTo(SlideRect(collapse, m_nEdge, Metrics()));
    m_bCollapsed = collapse;
}

void DockController::SetEdge(Edge newEdge) {
    const bool wasHidden = m_bAutoHide;
    // Auto-hide is released on the old edge while the edge changes and claimed again on the new
    // one, because ClaimAutoHide uses m_nEdge.
    if (wasHidden) SetAutoHide(false);
    m_nEdge = newEdge;
    DockToEdge();
    window_.LayoutStrip(IsHorizontalEdge(newEdge), newEdge);
    if (wasHidden) SetAutoHide(true);
}

void DockController::Activated(bool active) {
    // The shell hears of every activation change. Losing activation collapses an auto-hidden bar,
    // and gaining it slides the bar out.
    shell_.BarActivated(window_.Handle());
    SlideBar(!active);
}

bool DockController::PointerTouched() {
    if (!m_bCollapsed) return false;
    SlideBar(false);
    return true;
}

bool DockController::WatchPointer(bool pointerOnBar, bool ownWindowInFront) {
    if (!MouseWatchCollapses(pointerOnBar, ownWindowInFront)) return false;
    SlideBar(true);
    return true;
}

void DockController::PutInBand(StackingBand band) { shell_.SetStacking(window_.Handle(), band); }

void DockController::ShellChanged(ShellChange change) {
    switch (change) {
    // Follows the taskbar: topmost when the taskbar is on top, else bottom.
    case ShellChange::kStacking: PutInBand(shell_.TaskBarOnTop() ? StackingBand::TopMost : StackingBand::Bottom); break;
    case ShellChange::kScreen: DockToEdge(); break;
    case ShellChange::kFullScreenOpened: PutInBand(StackingBand::Bottom); break;
    case ShellChange::kFullScreenClosed:
        // After a full-screen window closes, the bar returns to topmost only when the taskbar is
        // on top; otherwise it stays at the bottom.
        if (shell_.TaskBarOnTop()) PutInBand(StackingBand::TopMost);
        break;
    }
}

}  // namespace pebble
