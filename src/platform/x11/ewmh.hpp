#pragma once
// The EWMH and ICCCM requests the toolbar shell makes, one small function
// each. Only the platform's X11 code includes this header.
#include <xcb/xcb.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/x11/strut.hpp"

namespace pebble::ewmh {

// Interned once per connection and name, then answered without a round trip.
xcb_atom_t Atom(xcb_connection_t* c, const std::string& name);

// The screen whose root is `root`, and its number; nullptr when unknown.
xcb_screen_t* ScreenOfRoot(xcb_connection_t* c, xcb_window_t root, int* number);
DockSize RootSize(const xcb_screen_t& screen);

bool IsMapped(xcb_connection_t* c, xcb_window_t window);
// Adds to this client's event mask on `window` without dropping what it selects already.
void AddEventMask(xcb_connection_t* c, xcb_window_t window, xcb_event_mask_t mask);

void SetWindowTypeDock(xcb_connection_t* c, xcb_window_t window);
// _NET_WM_DESKTOP 0xFFFFFFFF: shown on every desktop.
void SetOnAllDesktops(xcb_connection_t* c, xcb_window_t window);

// Writes _NET_WM_STRUT_PARTIAL and the older _NET_WM_STRUT.
void SetStruts(xcb_connection_t* c, xcb_window_t window, const StrutValues& struts);
// _NET_WM_STRUT_PARTIAL, else _NET_WM_STRUT widened to full edges; nullopt when neither is set.
std::optional<StrutValues> GetStruts(xcb_connection_t* c, xcb_window_t window, DockSize root);

std::vector<xcb_window_t> ClientList(xcb_connection_t* c, xcb_window_t root);
std::vector<xcb_window_t> RootChildren(xcb_connection_t* c, xcb_window_t root);
xcb_window_t ActiveWindow(xcb_connection_t* c, xcb_window_t root);

std::vector<xcb_atom_t> WmState(xcb_connection_t* c, xcb_window_t window);
struct WmStateChange {
    std::vector<xcb_atom_t> add{};
    std::vector<xcb_atom_t> remove{};
};
// Adds and removes _NET_WM_STATE atoms: by a request to the window manager
// for a mapped window, in the property itself before the window is mapped.
void ChangeWmState(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const WmStateChange& change);

xcb_window_t SelectionOwner(xcb_connection_t* c, xcb_atom_t selection);
// An unmapped input-only window to own a selection; XCB_NONE on failure.
xcb_window_t CreateOwnerWindow(xcb_connection_t* c, xcb_window_t root);
// True when `owner` holds the selection afterwards.
bool TakeSelection(xcb_connection_t* c, xcb_atom_t selection, xcb_window_t owner);

}  // namespace pebble::ewmh
