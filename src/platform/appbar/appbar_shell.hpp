#pragma once
// The desktop shell as a docked bar deals with it: register the bar, ask for
// and reserve a strip along an edge, claim the edge's single auto-hide slot,
// and hear what changes around the bar. The X11 backend speaks EWMH; desktops
// without X11 get a plain window; tests use an in-memory double. The
// original platform's message names stay in the comments, as the bridge to
// the toolbar protocol the frame's behaviour comes from.
#include <cstdint>

#include "core/dock/dock_rect.hpp"
#include "core/dock/edge.hpp"

namespace pebble {

// The frame's native window id (QWidget::winId()); any id in the in-memory shell.
using AppBarHandle = std::uintptr_t;

enum class StackingBand { TopMost, Bottom };

// What the shell tells a registered bar (ABN_* notifications).
enum class ShellChange {
    kStacking,          // the task bar's stacking may have changed (ABN_STATECHANGE)
    kScreen,            // the screens or other bars' strips changed (ABN_POSCHANGED)
    kFullScreenOpened,  // a full-screen window came to the front (ABN_FULLSCREENAPP, 1)
    kFullScreenClosed,  // the last one went (ABN_FULLSCREENAPP, 0)
};

// Hears the shell's changes on the UI thread.
class AppBarListener {
public:
    virtual ~AppBarListener() = default;
    virtual void ShellChanged(ShellChange change) = 0;
};

class AppBarShell {
public:
    virtual ~AppBarShell() = default;
    // Adds the bar to the list of space-reserving bars (ABM_NEW). False when
    // refused (already registered).
    virtual bool Register(AppBarHandle bar, AppBarListener* listener) = 0;
    // Takes the bar off that list and releases its strip (ABM_REMOVE). Its
    // auto-hide claim stays: turning auto-hide on unregisters the bar while
    // it keeps the claim. False when the bar was not registered.
    virtual bool Unregister(AppBarHandle bar) = 0;
    // Moves the edge side of rc inward past the strips other bars reserve on
    // the same edge (ABM_QUERYPOS).
    virtual void ProposeStrip(AppBarHandle bar, Edge edge, DockRect& rc) = 0;
    // As ProposeStrip, then reserves rc for a registered bar (ABM_SETPOS;
    // X11: struts).
    virtual void ReserveStrip(AppBarHandle bar, Edge edge, DockRect& rc) = 0;
    // on: claims the edge's auto-hide slot; false when another bar holds it.
    // off: releases the bar's claim (true). The claim also dies with the
    // process (ABM_SETAUTOHIDEBAR).
    virtual bool ClaimAutoHide(AppBarHandle bar, Edge edge, bool on) = 0;
    // Whether the desktop's own task bar stays above normal windows
    // (ABM_GETSTATE's ABS_ALWAYSONTOP). X11: docks always do.
    virtual bool TaskBarOnTop() = 0;
    // Told when the bar is activated (ABM_ACTIVATE) or moved
    // (ABM_WINDOWPOSCHANGED); nothing to do on X11.
    virtual void BarActivated(AppBarHandle bar) = 0;
    virtual void BarMoved(AppBarHandle bar) = 0;
    // Puts the bar in a stacking band without activating it.
    virtual void SetStacking(AppBarHandle bar, StackingBand band) = 0;
    // Called by the frame once its native window exists (and again after Qt
    // recreates it): make it a dock on every desktop.
    virtual void PrepareWindow(AppBarHandle bar) = 0;
};

}  // namespace pebble
