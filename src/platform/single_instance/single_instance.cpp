/*
 * Tries the X selection first and falls back to a lock file. TryAcquireDesktop connects to the
 * display and asks ClaimSelection to own a per-user selection, then keeps the connection inside
 * the returned object, because the selection lasts only as long as that connection. When no server
 * answers, TryAcquire takes a non-blocking exclusive flock on a file under lockDir and keeps the
 * descriptor open. The destructor closes whichever of the two is held, which releases the claim.
 */
#include "platform/single_instance/single_instance.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace pebble {

namespace {

// Owned and Taken are final answers; NoServer sends the caller on to the lock file.
enum class XClaim { Owned, Taken, NoServer };

// Owns the selection with a window of its own; the server grab makes the
// look-and-take atomic against a second bar starting at the same moment.
XClaim ClaimSelection(xcb_connection_t* c, int screenNumber, const std::string& name) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    // The walk stops at the last screen, so a screen number past the end uses the last root
    // instead of running off the list.
    for (int i = 0; i < screenNumber && screens.rem > 1; ++i) xcb_screen_next(&screens);
    // rem 0 means the setup lists no screens at all.
    if (screens.rem == 0) return XClaim::NoServer;
    xcb_intern_atom_reply_t* atomReply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
    if (atomReply == nullptr) return XClaim::NoServer;
    const xcb_atom_t atom = atomReply->atom;
    // xcb replies are allocated with malloc, so they are released with free.
    std::free(atomReply);

    xcb_grab_server(c);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, atom), nullptr);
    if (owner == nullptr) {
        xcb_ungrab_server(c);
        return XClaim::NoServer;
    }
    const bool taken = owner->owner != XCB_NONE;
    std::free(owner);
    if (!taken) {
        const xcb_window_t window = xcb_generate_id(c);
        xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screens.data->root, -1, -1, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_set_selection_owner(c, window, atom, XCB_CURRENT_TIME);
    }
    xcb_ungrab_server(c);
    // Without the flush the grab, ownership and ungrab requests could stay buffered in the client.
    xcb_flush(c);
    return taken ? XClaim::Taken : XClaim::Owned;
}

}  // namespace

std::string SingleInstance::SelectionName(unsigned uid) { return "_PEBBLECAL_U" + std::to_string(uid); }

std::unique_ptr<SingleInstance> SingleInstance::TryAcquireDesktop(const std::string& display,
                                                                  const std::string& lockDir) {
    if (!display.empty()) {
        int screen = 0;
        xcb_connection_t* c = xcb_connect(display.c_str(), &screen);
        if (xcb_connection_has_error(c) == 0) {
            switch (ClaimSelection(c, screen, SelectionName(::getuid()))) {
            case XClaim::Owned: return std::unique_ptr<SingleInstance>(new SingleInstance(c));
            // Another bar owns the selection, so the start is refused without trying the lock
            // file.
            case XClaim::Taken: xcb_disconnect(c); return nullptr;
            case XClaim::NoServer: break;
            }
        }
        // Reached on a connection error or on NoServer. xcb_connect returns a connection object
        // even when it fails, so the object is disconnected in either case.
        xcb_disconnect(c);
    }
    return TryAcquire(lockDir, display);
}

std::string SingleInstance::DefaultLockDir() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

std::string SingleInstance::LockFileName(const std::string& display) {
    std::string name = "pebbleCAL.exe";
    // Example: ":1" gives "pebbleCAL.exe.:1.lock", "../x" gives "pebbleCAL.exe..._x.lock", and an
    // empty display gives "pebbleCAL.exe.lock".
    if (!display.empty()) name += '.';
    for (char c : display) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == ':' || c == '_' || c == '-';
        name += plain ? c : '_';
    }
    return name + ".lock";
}

std::unique_ptr<SingleInstance> SingleInstance::TryAcquire(const std::string& lockDir, const std::string& display) {
    const std::string path = lockDir + "/" + LockFileName(display);
    // O_NOFOLLOW refuses a symbolic link at the path, and mode 0600 limits a newly made file to
    // its owner.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // A file that cannot be opened yields an object whose Held() is false, so start-up goes on
    // unguarded instead of failing.
    if (fd < 0) return std::unique_ptr<SingleInstance>(new SingleInstance(-1));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        // errno is read before close can change it. Only EWOULDBLOCK means another process holds
        // the lock; any other flock error also starts unguarded.
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        if (heldElsewhere) return nullptr;
        return std::unique_ptr<SingleInstance>(new SingleInstance(-1));
    }
    // The descriptor stays open for the object's lifetime, since closing it would drop the lock.
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd));
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
    if (x_ != nullptr) xcb_disconnect(x_);
}

}  // namespace pebble
