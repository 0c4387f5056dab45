#pragma once
// The desktop shell's toolbar protocol as the frame uses it: register a bar,
// negotiate its strip on an edge, claim the edge's single auto-hide slot and
// receive the shell's notifications. The X11 backend speaks EWMH; desktops
// without X11 get a plain window; tests use an in-memory double.
#include <cstdint>

#include "core/dock/dock_rect.hpp"
#include "core/dock/edge.hpp"

namespace pebble {

// The frame's native window id (QWidget::winId()); any id in the in-memory shell.
using AppBarHandle = std::uintptr_t;

enum AppBarNotification : int { ABN_STATECHANGE = 0, ABN_POSCHANGED = 1, ABN_FULLSCREENAPP = 2, ABN_WINDOWARRANGE = 3 };
inline constexpr unsigned ABS_AUTOHIDE = 1, ABS_ALWAYSONTOP = 2;

enum class StackingBand { TopMost, Bottom };

// Receives the shell's notifications on the UI thread.
class AppBarClient {
public:
    virtual ~AppBarClient() = default;
    virtual void OnAppBarNotify(int notification, long lParam) = 0;
};

class AppBarShell {
public:
    virtual ~AppBarShell() = default;
    // Adds the bar to the list of space-reserving bars. False when refused
    // (already registered).
    virtual bool New(AppBarHandle bar, AppBarClient* client) = 0;
    // Takes the bar off that list and releases its strip. Its auto-hide claim
    // stays: turning auto-hide on removes the bar while it keeps the claim.
    // False when the bar was not registered.
    virtual bool Remove(AppBarHandle bar) = 0;
    // Moves the edge side of rc inward past the strips other bars reserve on the same edge.
    virtual void QueryPos(AppBarHandle bar, Edge edge, DockRect& rc) = 0;
    // As QueryPos, then reserves rc for a registered bar (X11: struts).
    virtual void SetPos(AppBarHandle bar, Edge edge, DockRect& rc) = 0;
    // on: claims the edge's auto-hide slot; false when another bar holds it.
    // off: releases the bar's claim (true). The claim also dies with the process.
    virtual bool SetAutoHideBar(AppBarHandle bar, Edge edge, bool on) = 0;
    // ABS_* flags of the desktop's own task bar. X11 reports ABS_ALWAYSONTOP:
    // docks stay above normal windows.
    virtual unsigned GetState() = 0;
    // Told when the bar is activated or moved; nothing to do on X11.
    virtual void Activate(AppBarHandle bar) = 0;
    virtual void WindowPosChanged(AppBarHandle bar) = 0;
    // Puts the bar in a stacking band without activating it.
    virtual void SetStacking(AppBarHandle bar, StackingBand band) = 0;
    // Called by the frame once its native window exists (and again after Qt
    // recreates it): make it a dock on every desktop.
    virtual void PrepareWindow(AppBarHandle bar) = 0;
};

}  // namespace pebble
