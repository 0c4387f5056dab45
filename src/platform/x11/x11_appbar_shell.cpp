/*
 * Implements the app-bar shell on X11 through EWMH. Bars reserve screen space by writing struts,
 * other windows' struts are read to keep bars apart, and auto-hide edges are claimed with a
 * selection named per screen and edge. A native event filter passes PropertyNotify events to
 * OnRootProperty, which re-reads other struts and follows the active window's full-screen state.
 * These changes, and monitor changes from Qt, reach the registered listeners through NotifyAll.
 */
#include "platform/x11/x11_appbar_shell.hpp"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <algorithm>

#include "platform/appbar/edge_strip.hpp"
#include "platform/x11/ewmh.hpp"

namespace pebble {

class X11AppBarShell::EventFilter final : public QAbstractNativeEventFilter {
public:
    explicit EventFilter(X11AppBarShell& shell) : shell_(shell) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* ev = static_cast<const xcb_generic_event_t*>(message);
        // The high bit of response_type marks events sent by another client; masking it lets a
        // sent PropertyNotify through as well.
        if ((ev->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
            const auto* pe = static_cast<const xcb_property_notify_event_t*>(message);
            shell_.OnRootProperty(pe->window, pe->atom);
        }
        return false;  // Qt still sees every event
    }

private:
    X11AppBarShell& shell_;
};

// root_ is the first screen's root in the setup. The atoms the event handling compares against are
// interned here, so OnRootProperty needs no round trip to name them.
X11AppBarShell::X11AppBarShell(xcb_connection_t* c)
    : c_(c),
      root_(xcb_setup_roots_iterator(xcb_get_setup(c)).data->root),
      activeAtom_(ewmh::Atom(c, "_NET_ACTIVE_WINDOW")),
      stateAtom_(ewmh::Atom(c, "_NET_WM_STATE")),
      fullScreenAtom_(ewmh::Atom(c, "_NET_WM_STATE_FULLSCREEN")),
      clientListAtom_(ewmh::Atom(c, "_NET_CLIENT_LIST")),
      workAreaAtom_(ewmh::Atom(c, "_NET_WORKAREA")),
      strutAtom_(ewmh::Atom(c, "_NET_WM_STRUT")),
      strutPartialAtom_(ewmh::Atom(c, "_NET_WM_STRUT_PARTIAL")),
      filter_(std::make_unique<EventFilter>(*this)),
      context_(std::make_unique<QObject>()) {
    // Monitors come, go and change size (a laptop docked, a projector): the
    // bar docks again on the primary monitor as it now is.
    const auto redock = [this] { NotifyAll(ShellChange::kScreen); };
    const auto watch = [this, redock](QScreen* screen) {
        // context_ is the context of these connections, so destroying it with the shell
        // disconnects them and Qt never calls back into a destroyed shell.
        QObject::connect(screen, &QScreen::geometryChanged, context_.get(), redock);
    };
    for (QScreen* screen : QGuiApplication::screens()) watch(screen);
    auto* app = qGuiApp;
    // A new monitor is watched for later size changes, and the bar is redocked at once.
    QObject::connect(app, &QGuiApplication::screenAdded, context_.get(), [watch, redock](QScreen* screen) {
        watch(screen);
        redock();
    });
    QObject::connect(app, &QGuiApplication::screenRemoved, context_.get(), redock);
    QObject::connect(app, &QGuiApplication::primaryScreenChanged, context_.get(), redock);
    // Root property changes carry the client list, work area and active window; they are selected
    // before the filter is installed.
    ewmh::AddEventMask(c_, root_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    QCoreApplication::instance()->installNativeEventFilter(filter_.get());
    WatchActiveWindow();
    // Passing true selects property changes on every existing client, so later strut edits arrive,
    // and seeds otherStruts_; with no bars registered yet, any notification reaches nobody.
    OtherStrutsMayHaveChanged(true);
    xcb_flush(c_);
}

X11AppBarShell::~X11AppBarShell() {
    // The application may already be gone at shutdown. Destroying each owner window also gives up
    // its auto-hide selection.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(filter_.get());
    for (const auto& [edge, claim] : claims_) xcb_destroy_window(c_, claim.owner);
    xcb_flush(c_);
}

std::string X11AppBarShell::AutoHideSelectionName(int screen, Edge edge) {
    // One selection per screen and edge, so only one client at a time can hold auto-hide on a
    // given edge of a screen.
    return "_PEBBLECAL_AUTOHIDE_S" + std::to_string(screen) + "_E" + std::to_string(EdgeCode(edge));
}

xcb_screen_t* X11AppBarShell::Screen(int* number) const { return ewmh::ScreenOfRoot(c_, root_, number); }

bool X11AppBarShell::Register(AppBarHandle bar, AppBarListener* listener) {
    // Returns false when the handle is already registered; the first listener is kept.
    return bars_.emplace(bar, Bar{listener}).second;
}

bool X11AppBarShell::Unregister(AppBarHandle bar) {
    if (bars_.erase(bar) == 0) return false;
    // Zero struts release the space the bar reserved.
    ewmh::SetStruts(c_, static_cast<xcb_window_t>(bar), StrutValues{});
    xcb_flush(c_);
    return true;
}

std::vector<xcb_window_t> X11AppBarShell::Candidates() const {
    // Docks are managed clients; an unmanaged one can only be a root child.
    std::vector<xcb_window_t> windows = ewmh::ClientList(c_, root_);
    // Root children missing from the client list are added once each, after the managed clients.
    for (xcb_window_t child : ewmh::RootChildren(c_, root_)) {
        if (std::find(windows.begin(), windows.end(), child) == windows.end()) windows.push_back(child);
    }
    return windows;
}

void X11AppBarShell::ProposeStrip(AppBarHandle bar, Edge edge, DockRect& rc) {
    const xcb_screen_t* screen = Screen();
    if (screen == nullptr) return;
    const DockSize root = ewmh::RootSize(*screen);
    for (xcb_window_t window : Candidates()) {
        // The bar's own struts are skipped so they do not push it away from itself.
        if (window == static_cast<xcb_window_t>(bar)) continue;
        const auto struts = ewmh::GetStruts(c_, window, root);
        if (!struts) continue;
        const DockRect strip = StrutStrip(edge, *struts, root);
        // Only a non-empty strip on the same edge is passed to MovePast with rc; if the screen
        // cannot be found, rc is left as it was.
        if (strip.right > strip.left && strip.bottom > strip.top) MovePast(edge, strip, rc);
    }
}

void X11AppBarShell::OtherStrutsMayHaveChanged(bool clientsChanged) {
    const xcb_screen_t* screen = Screen();
    if (screen == nullptr) return;
    std::map<xcb_window_t, StrutValues> struts;
    for (xcb_window_t window : Candidates()) {
        // The shell's own bars are left out, since their struts come from ReserveStrip.
        if (bars_.count(static_cast<AppBarHandle>(window)) != 0) continue;
        // A client's struts change without any change on the root.
        if (clientsChanged) ewmh::AddEventMask(c_, window, XCB_EVENT_MASK_PROPERTY_CHANGE);
        const auto values = ewmh::GetStruts(c_, window, ewmh::RootSize(*screen));
        // Windows with no struts or all-zero struts are not kept, so a bar hidden with zero struts
        // compares equal to one without any struts.
        if (values && *values != StrutValues{}) struts[window] = *values;
    }
    xcb_flush(c_);
    // Listeners hear of a change only when some other window's struts differ from the last set
    // seen.
    if (struts == otherStruts_) return;
    otherStruts_ = std::move(struts);
    NotifyAll(ShellChange::kScreen);
}

void X11AppBarShell::ReserveStrip(AppBarHandle bar, Edge edge, DockRect& rc) {
    // rc is moved past other windows' strips first, even for a bar that is not registered; only a
    // registered bar then writes its struts.
    ProposeStrip(bar, edge, rc);
    const xcb_screen_t* screen = Screen();
    if (screen == nullptr || bars_.count(bar) == 0) return;
    ewmh::SetStruts(c_, static_cast<xcb_window_t>(bar), StrutsFor(edge, rc, ewmh::RootSize(*screen)));
    xcb_flush(c_);
}

bool X11AppBarShell::ClaimAutoHide(AppBarHandle bar, Edge edge, bool on) {
    auto it = claims_.find(edge);
    if (!on) {
        // Turning auto-hide off releases only a claim this bar holds; another bar's claim stays,
        // and the call still returns true.
        if (it != claims_.end() && it->second.bar == bar) {
            xcb_destroy_window(c_, it->second.owner);  // the server drops the selection with it
            claims_.erase(it);
            xcb_flush(c_);
        }
        return true;
    }
    // Within this process there is one claim per edge: the result is true again for the same bar
    // and false for another.
    if (it != claims_.end()) return it->second.bar == bar;
    int number = 0;
    if (Screen(&number) == nullptr) return false;
    const xcb_atom_t selection = ewmh::Atom(c_, AutoHideSelectionName(number, edge));
    // An owner anywhere, in this client or another, means the edge is taken.
    if (ewmh::SelectionOwner(c_, selection) != XCB_NONE) return false;
    const xcb_window_t owner = ewmh::CreateOwnerWindow(c_, root_);
    if (owner == XCB_NONE) return false;
    // Another client may take the selection between the check and this call; the window made for
    // it is then destroyed.
    if (!ewmh::TakeSelection(c_, selection, owner)) {
        xcb_destroy_window(c_, owner);
        xcb_flush(c_);
        return false;
    }
    claims_[edge] = Claim{bar, owner};
    return true;
}

bool X11AppBarShell::TaskBarOnTop() { return true; }

void X11AppBarShell::BarActivated(AppBarHandle) {}

void X11AppBarShell::BarMoved(AppBarHandle) {}

void X11AppBarShell::SetStacking(AppBarHandle bar, StackingBand band) {
    const xcb_atom_t above = ewmh::Atom(c_, "_NET_WM_STATE_ABOVE");
    const xcb_atom_t below = ewmh::Atom(c_, "_NET_WM_STATE_BELOW");
    // Any band other than TopMost puts the bar below. The opposite state is removed in the same
    // change, so the two are never both asked for.
    const bool top = band == StackingBand::TopMost;
    ewmh::ChangeWmState(c_, root_, static_cast<xcb_window_t>(bar),
                        {.add = {top ? above : below}, .remove = {top ? below : above}});
    xcb_flush(c_);
}

void X11AppBarShell::PrepareWindow(AppBarHandle bar) {
    const auto window = static_cast<xcb_window_t>(bar);
    // Each helper ends with a round trip, so the type, desktop and sticky state are in place when
    // this returns, whether the window is mapped or not.
    ewmh::SetWindowTypeDock(c_, window);
    ewmh::SetOnAllDesktops(c_, window);
    ewmh::ChangeWmState(c_, root_, window, {.add = {ewmh::Atom(c_, "_NET_WM_STATE_STICKY")}});
    xcb_flush(c_);
}

void X11AppBarShell::OnRootProperty(xcb_window_t window, xcb_atom_t atom) {
    // Struts of any window count, as clients' property changes are selected too. The work area and
    // client list count only on the root, and only a client-list change selects events on new
    // clients.
    const bool rootLists = window == root_ && (atom == clientListAtom_ || atom == workAreaAtom_);
    if (rootLists || atom == strutAtom_ || atom == strutPartialAtom_) {
        OtherStrutsMayHaveChanged(atom == clientListAtom_);
    }
    if (window == root_ && atom == activeAtom_) {
        WatchActiveWindow();
    } else if (window == active_ && window != XCB_NONE && atom == stateAtom_) {
        const auto state = ewmh::WmState(c_, active_);
        const bool full = std::find(state.begin(), state.end(), fullScreenAtom_) != state.end();
        if (full != fullScreen_) {
            fullScreen_ = full;
            NotifyAll(full ? ShellChange::kFullScreenOpened : ShellChange::kFullScreenClosed);
        }
    }
}

// Follows the active window: its state tells whether a full-screen window is in front.
void X11AppBarShell::WatchActiveWindow() {
    active_ = ewmh::ActiveWindow(c_, root_);
    // Events are selected on the new active window so its state changes come in, and its current
    // state is checked at once through OnRootProperty.
    if (active_ != XCB_NONE) ewmh::AddEventMask(c_, active_, XCB_EVENT_MASK_PROPERTY_CHANGE);
    OnRootProperty(active_, stateAtom_);
    // With no active window nothing is in front, so a full-screen flag that is still set is
    // cleared.
    if (active_ == XCB_NONE && fullScreen_) {
        fullScreen_ = false;
        NotifyAll(ShellChange::kFullScreenClosed);
    }
}

void X11AppBarShell::NotifyAll(ShellChange change) {
    // A listener may register or remove bars while notified: walk a copy.
    const auto bars = bars_;
    // Bars registered without a listener are skipped.
    for (const auto& [handle, b] : bars) {
        if (b.listener != nullptr) b.listener->ShellChanged(change);
    }
}

}  // namespace pebble
