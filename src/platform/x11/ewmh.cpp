/*
 * Thin wrappers over xcb requests for EWMH and ICCCM properties, client messages and selections.
 * Property reads go through GetCardinals and writes through SetCardinals, both with 32-bit items,
 * and the setters end with Sync so the change is applied before they return. Atom keeps a cache
 * for one connection at a time, which the other functions use to turn names into atoms, and starts
 * over when handed another connection. Replies are held by Reply, which frees them with std::free
 * as xcb requires.
 */
#include "platform/x11/ewmh.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace pebble::ewmh {

namespace {

// xcb replies are malloc'ed buffers that the caller must free; Reply ties that to scope, and a
// null reply (an error or a vanished window) frees nothing.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// Reads up to maxCount 32-bit items of `property`. It gives an empty vector when the request
// fails, the property is unset, or the property has another format or type, so callers treat a
// wrong-typed value like a missing one.
std::vector<std::uint32_t> GetCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                        std::uint32_t maxCount) {
    Reply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, maxCount), nullptr));
    if (!r || r->format != 32 || r->type != type) return {};
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
    // The value length is in bytes, so for format 32 dividing by 4 gives the item count; for
    // example, 48 bytes of a full _NET_WM_STRUT_PARTIAL give 12 items.
    const int n = xcb_get_property_value_length(r.get()) / 4;
    return std::vector<std::uint32_t>(data, data + n);
}

void SetCardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                  const std::uint32_t* values, std::uint32_t count) {
    // Replace mode overwrites the whole property, and count is in 32-bit items; the request stays
    // buffered until a flush or Sync.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, 32, count, values);
}

// One round trip: what was sent before is applied when this returns, so
// another client (the window manager, a second bar) sees it at once.
void Sync(xcb_connection_t* c) { std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr)); }

// The _NET_WM_STATE client message's actions.
enum class WmStateAction : std::uint32_t { kRemove = 0, kAdd = 1 };

// The names the bar uses, asked for together at the first one.
constexpr const char* kKnownAtoms[] = {"_NET_ACTIVE_WINDOW",
                                       "_NET_WM_STATE",
                                       "_NET_WM_STATE_FULLSCREEN",
                                       "_NET_WM_STATE_ABOVE",
                                       "_NET_WM_STATE_BELOW",
                                       "_NET_WM_STATE_STICKY",
                                       "_NET_WM_WINDOW_TYPE",
                                       "_NET_WM_WINDOW_TYPE_DOCK",
                                       "_NET_WM_DESKTOP",
                                       "_NET_WM_STRUT_PARTIAL",
                                       "_NET_WM_STRUT",
                                       "_NET_CLIENT_LIST"};

}  // namespace

// An atom stays the same for the life of the server, so each name is asked
// for once per connection, and the known names in a single round trip.
xcb_atom_t Atom(xcb_connection_t* c, const std::string& name) {
    // Cache state shared by all calls: the connection it belongs to and the atoms interned on it.
    // A name whose interning failed is absent and is asked for again on the next call.
    static xcb_connection_t* known = nullptr;
    static std::unordered_map<std::string, xcb_atom_t> atoms;
    const auto intern = [c](const char* n) {
        return xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(n)), n);
    };
    const auto keep = [c](const std::string& n, xcb_intern_atom_cookie_t cookie) {
        Reply<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr));
        if (r) atoms.emplace(n, r->atom);
    };
    // On a new connection the old atoms mean nothing, so the cache is dropped. All known names are
    // requested first and only then are the replies read, so they share one round trip instead of
    // twelve.
    if (known != c) {
        atoms.clear();
        known = c;
        std::vector<xcb_intern_atom_cookie_t> cookies;
        for (const char* n : kKnownAtoms) cookies.push_back(intern(n));
        for (std::size_t i = 0; i < cookies.size(); ++i) keep(kKnownAtoms[i], cookies[i]);
    }
    // Any other name costs one round trip the first time it is asked for; later lookups are
    // answered from the map.
    if (atoms.find(name) == atoms.end()) keep(name, intern(name.c_str()));
    const auto it = atoms.find(name);
    // The result is XCB_ATOM_NONE when the server gave no reply for the name.
    return it == atoms.end() ? xcb_atom_t{XCB_ATOM_NONE} : it->second;
}

xcb_screen_t* ScreenOfRoot(xcb_connection_t* c, xcb_window_t root, int* number) {
    int n = 0;
    // Walks the screens in setup order and counts them, so *number is the index of the matching
    // screen; number may be null when only the screen is wanted.
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(c)); it.rem > 0; xcb_screen_next(&it), ++n) {
        if (it.data->root == root) {
            if (number != nullptr) *number = n;
            return it.data;
        }
    }
    return nullptr;
}

DockSize RootSize(const xcb_screen_t& screen) { return {screen.width_in_pixels, screen.height_in_pixels}; }

bool IsMapped(xcb_connection_t* c, xcb_window_t window) {
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // A window that no longer exists gives no reply and counts as unmapped; both viewable and
    // unviewable mapped windows count as mapped.
    return r && r->map_state != XCB_MAP_STATE_UNMAPPED;
}

void AddEventMask(xcb_connection_t* c, xcb_window_t window, xcb_event_mask_t mask) {
    Reply<xcb_get_window_attributes_reply_t> r(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    // The event mask is kept per client, so the current mask is read back and ORed with the new
    // bits. No request is sent when every bit is already present or the window is gone.
    if (!r || (r->your_event_mask & mask) == mask) return;
    const std::uint32_t value = r->your_event_mask | mask;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &value);
}

void SetWindowTypeDock(xcb_connection_t* c, xcb_window_t window) {
    const std::uint32_t dock = Atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    // _NET_WM_WINDOW_TYPE is a list of atoms of type ATOM, and only the dock type is written.
    SetCardinals(c, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, &dock, 1);
    Sync(c);
}

void SetOnAllDesktops(xcb_connection_t* c, xcb_window_t window) {
    const std::uint32_t all = 0xFFFFFFFFu;
    SetCardinals(c, window, Atom(c, "_NET_WM_DESKTOP"), XCB_ATOM_CARDINAL, &all, 1);
    Sync(c);
}

void SetStruts(xcb_connection_t* c, xcb_window_t window, const StrutValues& struts) {
    // All twelve values go to the partial property, and the first four (the left, right, top and
    // bottom widths, by StrutIndex) go to the older one. Sync makes both visible before another
    // client reads them.
    SetCardinals(c, window, Atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, struts.data(), kStrutCount);
    SetCardinals(c, window, Atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, struts.data(), 4);
    Sync(c);
}

std::optional<StrutValues> GetStruts(xcb_connection_t* c, xcb_window_t window, DockSize root) {
    StrutValues s{};
    const auto partial = GetCardinals(c, window, Atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, kStrutCount);
    // A partial strut of any other length or type is ignored here, and the older property is tried
    // instead.
    if (partial.size() == kStrutCount) {
        std::copy(partial.begin(), partial.end(), s.begin());
        return s;
    }
    const auto plain = GetCardinals(c, window, Atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 4);
    if (plain.size() != 4) return std::nullopt;
    std::copy(plain.begin(), plain.end(), s.begin());
    // The older property reserves whole edges, so the start coordinates stay 0 and the ends become
    // the last pixel: for a 1920x1080 root, endY is 1079 and endX is 1919. The max keeps a
    // zero-sized root at 0 instead of wrapping to 0xFFFFFFFF.
    const auto w = static_cast<std::uint32_t>(std::max(root.width - 1, 0));
    const auto h = static_cast<std::uint32_t>(std::max(root.height - 1, 0));
    s[kStrutLeftEndY] = s[kStrutRightEndY] = h;
    s[kStrutTopEndX] = s[kStrutBottomEndX] = w;
    return s;
}

std::vector<xcb_window_t> ClientList(xcb_connection_t* c, xcb_window_t root) {
    // At most 4096 windows are read from the root's list of managed clients, each as a 32-bit item
    // of type WINDOW.
    return GetCardinals(c, root, Atom(c, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 4096);
}

std::vector<xcb_window_t> RootChildren(xcb_connection_t* c, xcb_window_t root) {
    Reply<xcb_query_tree_reply_t> r(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!r) return {};
    const xcb_window_t* children = xcb_query_tree_children(r.get());
    // The server returns the children in stacking order, bottom first; an error gives an empty
    // list.
    return std::vector<xcb_window_t>(children, children + xcb_query_tree_children_length(r.get()));
}

xcb_window_t ActiveWindow(xcb_connection_t* c, xcb_window_t root) {
    const auto v = GetCardinals(c, root, Atom(c, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 1);
    // The result is XCB_NONE when the window manager publishes no active window.
    return v.empty() ? XCB_NONE : v.front();
}

std::vector<xcb_atom_t> WmState(xcb_connection_t* c, xcb_window_t window) {
    // Reads up to 64 state atoms; an unset property gives an empty list.
    return GetCardinals(c, window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters): xcb gives every window one integer type
void ChangeWmState(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const WmStateChange& change) {
    const std::vector<xcb_atom_t>& add = change.add;
    const std::vector<xcb_atom_t>& remove = change.remove;
    // Builds one _NET_WM_STATE client message per atom. data32[0] holds the action, data32[1] the
    // atom and data32[3] the source; data32[2] stays 0, as no second atom is changed.
    const auto send = [&](WmStateAction action, xcb_atom_t atom) {
        xcb_client_message_event_t ev{};
        ev.response_type = XCB_CLIENT_MESSAGE;
        ev.format = 32;
        ev.window = window;
        ev.type = Atom(c, "_NET_WM_STATE");
        ev.data.data32[0] = static_cast<std::uint32_t>(action);
        ev.data.data32[1] = atom;
        ev.data.data32[3] = 1;  // source: an application
        // The message is sent to the root with the substructure masks, where the window manager
        // takes such requests; propagation is off.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&ev));
    };
    const auto ask = [&] {
        for (xcb_atom_t a : remove) send(WmStateAction::kRemove, a);
        for (xcb_atom_t a : add) send(WmStateAction::kAdd, a);
    };
    // For a mapped window only the request is made, and Sync waits until the server has passed it
    // on.
    if (IsMapped(c, window)) {
        ask();
        Sync(c);
        return;
    }
    // A window shown a moment ago may already have had its state read by the
    // window manager, which maps it only afterwards and would then write the
    // old state back over the property: so ask as well. A manager that does
    // not know the window yet ignores the asking and reads the property.
    ask();
    // Removals are applied first, then each added atom not already present, so an atom in both
    // lists ends up set and none is duplicated. For example, state {BELOW} with add {ABOVE} and
    // remove {BELOW} gives {ABOVE}.
    std::vector<xcb_atom_t> state = WmState(c, window);
    std::erase_if(state, [&](xcb_atom_t a) { return std::find(remove.begin(), remove.end(), a) != remove.end(); });
    for (xcb_atom_t a : add) {
        if (std::find(state.begin(), state.end(), a) == state.end()) state.push_back(a);
    }
    SetCardinals(c, window, Atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, state.data(),
                 static_cast<std::uint32_t>(state.size()));
    Sync(c);
}

xcb_window_t SelectionOwner(xcb_connection_t* c, xcb_atom_t selection) {
    Reply<xcb_get_selection_owner_reply_t> r(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    return r ? r->owner : XCB_NONE;
}

xcb_window_t CreateOwnerWindow(xcb_connection_t* c, xcb_window_t root) {
    const xcb_window_t w = xcb_generate_id(c);
    // The checked request with xcb_request_check waits for the server's answer, so a failed create
    // is seen here. The window is 1x1 at -1,-1, input-only and never mapped.
    Reply<xcb_generic_error_t> err(
        xcb_request_check(c, xcb_create_window_checked(c, 0, w, root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                                                       XCB_COPY_FROM_PARENT, 0, nullptr)));
    return err ? XCB_NONE : w;
}

bool TakeSelection(xcb_connection_t* c, xcb_atom_t selection, xcb_window_t owner) {
    // Setting the owner gives no reply, so the owner is read back; if another client takes the
    // selection between the two requests, the result is false.
    xcb_set_selection_owner(c, owner, selection, XCB_CURRENT_TIME);
    return SelectionOwner(c, selection) == owner;
}

}  // namespace pebble::ewmh
