/*
 * Chooses the app-bar shell from Qt's native X11 interface. It uses X11 when an xcb connection
 * exists; otherwise it uses the plain-window shell together with a note for the log.
 */
#include "platform/appbar/desktop_appbar_shell.hpp"

#include <QGuiApplication>

#include "platform/appbar/plain_window_appbar_shell.hpp"
#include "platform/x11/x11_appbar_shell.hpp"

namespace pebble {

DesktopAppBarShell CreateDesktopAppBarShell() {
    auto* app = qGuiApp;
    // Without an application object or on a platform other than xcb, x11 stays null and the plain
    // window is chosen.
    auto* x11 = app != nullptr ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 != nullptr && x11->connection() != nullptr) {
        return {std::make_unique<X11AppBarShell>(x11->connection()), true, {}};
    }
    return {std::make_unique<PlainWindowAppBarShell>(), false,
            "no X11 display: docking needs X11 or Xwayland; the bar runs as a plain window"};
}

}  // namespace pebble
