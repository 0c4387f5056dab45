#pragma once
// Picks the shell for the running desktop.
#include <memory>
#include <string>

#include "platform/appbar/appbar_shell.hpp"

namespace pebble {

struct DesktopAppBarShell {
    std::unique_ptr<AppBarShell> shell;
    bool docks = false;  // false: no X11 (e.g. Wayland without Xwayland); a plain window
    std::string note;    // why the bar cannot dock, for the log; empty when it docks
};

// Needs a QGuiApplication. The X11 shell when Qt runs on xcb, otherwise the
// plain-window shell so that the bar still runs, without reserving space.
DesktopAppBarShell CreateDesktopAppBarShell();

}  // namespace pebble
