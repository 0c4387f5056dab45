#pragma once

namespace pebble {

// True when the X display named by $DISPLAY (Xwayland on a Wayland login)
// accepts a connection. Needs no QGuiApplication.
bool XDisplayReachable();

}  // namespace pebble
