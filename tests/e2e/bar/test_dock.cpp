// A plain panel for the end-to-end tests: a dock window across the top of
// the screen that reserves its height with struts, until it is killed.
// usage: test_dock HEIGHT
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Interns an atom, giving XCB_NONE when the server sends no reply.
xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r != nullptr ? r->atom : XCB_NONE;
    std::free(r);
    return atom;
}

}  // namespace

int main(int argc, char** argv) {
    // Without an argument the dock is 20 pixels high; an argument that is not a number gives 0
    // from atoi.
    const int height = argc > 1 ? std::atoi(argv[1]) : 20;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c) != 0) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint16_t width = screen->width_in_pixels;
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t values[] = {screen->black_pixel};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, width, static_cast<std::uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, values);
    const xcb_atom_t dock = Atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // In EWMH order (left, right, top, bottom, then start and end pairs), only top is set, and
    // top_start_x 0 to top_end_x width-1 spans the whole screen.
    const std::uint32_t partial[12] = {0, 0, static_cast<std::uint32_t>(height), 0, 0, 0, 0, 0, 0, width - 1u, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12,
                        partial);
    // The older _NET_WM_STRUT takes the first four of the same values: left, right, top and
    // bottom.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, partial);
    const char name[] = "pebble-test-dock";
    // sizeof counts the terminating NUL, so it is taken off the length.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof name - 1, name);
    xcb_map_window(c, w);
    xcb_flush(c);
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) std::free(event);
    xcb_disconnect(c);
    return 0;
}
