#pragma once
// The frame's half that talks to the shell: registration, docking, auto-hide,
// sliding and the shell's notifications. It holds no widget; the frame window
// is reached through DockWindow, so the decisions run against any shell.
#include <string>

#include "core/dock/dock_geometry.hpp"
#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

class MessageBox;
class SystemMetrics;

// What the controller asks of the frame window.
class DockWindow {
public:
    virtual ~DockWindow() = default;
    virtual AppBarHandle Handle() const = 0;
    // Moves and resizes the window and repaints it.
    virtual void MoveTo(const DockRect& rect) = 0;
    // Collapsed: no border and the strip hidden; otherwise both shown.
    virtual void ShowCollapsedLook(bool collapsed) = 0;
    virtual void LayoutStrip(bool horizontal, Edge edge) = 0;
    // Device pixels across `edge` that the bar's texts need on a bar
    // `length` device pixels long.
    virtual int Thickness(Edge edge, int length) const = 0;
};

inline constexpr const char* kAutoHideRefused =
    "このエッジにはすでに\t「隠す」設定のタスクバーがあります．\n同一のエッジに複数のタスクバーは隠せません．";

class DockController final : public AppBarListener {
public:
    DockController(DockWindow& window, AppBarShell& shell, SystemMetrics& metrics, MessageBox& messages);

    // Registers the bar, docks it to `edge` (auto-hidden when asked) and puts
    // it in its stacking band. False when the shell refuses the bar.
    bool Start(Edge edge, bool autoHide);
    // Takes the bar off the shell's list; its auto-hide claim is not released.
    void Stop();

    bool RegisterAppBar(bool on);
    void QuerySetPos(const DockRect& rect);
    void DockToEdge();
    // False when the shell refuses auto-hide on the edge (after the message).
    bool SetAutoHide(bool on);
    void SlideBar(bool collapse);
    void SetEdge(Edge newEdge);
    // False on an edge between two monitors: a strut there would take the
    // other monitor's room too, so the bar lies over windows instead.
    bool ReservesRoom() const;

    // The frame was activated or deactivated.
    void Activated(bool active);
    // The pointer touched the bar; true when a collapsed bar slid out, so
    // that the frame starts watching the pointer.
    bool PointerTouched();
    // One tick of the pointer watch; true when the bar collapsed and the
    // watch can stop.
    bool WatchPointer(bool pointerOnBar, bool ownWindowInFront);

    // The shell's changes: the stacking band, a new dock, a full-screen window.
    void ShellChanged(ShellChange change) override;

    // The chosen monitor, else the primary, and the frame metrics.
    DockMetrics Metrics() const;

    Edge m_nEdge = Edge::kTop;
    std::string m_strMonitor;  // the chosen monitor's name; empty: the primary
    bool m_bAutoHide = false;
    bool m_bCollapsed = false;

private:
    void PutInBand(StackingBand band);

    DockWindow& window_;
    AppBarShell& shell_;
    SystemMetrics& metrics_;
    MessageBox& messages_;
};

}  // namespace pebble
