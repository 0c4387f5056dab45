/*
 * Tries a throwaway xcb connection to $DISPLAY, closed at once, to learn whether it answers.
 */
#include "platform/x11/x_display.hpp"

#include <xcb/xcb.h>

namespace pebble {

bool XDisplayReachable() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return reachable;
}

}  // namespace pebble
