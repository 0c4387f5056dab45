// Asks the window manager to maximise a window, as its title bar button would.
//   maximize_window WINDOW_ID
#include <xcb/xcb.h>
#include <cstdlib>

#include "platform/x11/ewmh.hpp"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    pebble::ewmh::ChangeWmState(c, root, window,
                                {.add = {pebble::ewmh::Atom(c, "_NET_WM_STATE_MAXIMIZED_VERT"),
                                         pebble::ewmh::Atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ")}});
    xcb_flush(c);
    xcb_disconnect(c);
    return 0;
}
