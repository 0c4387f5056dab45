#pragma once
// One running bar per user and desktop. On X the bar owns a selection named
// after the user: the server knows itself whatever $DISPLAY spells it (":1",
// ":1.0", "unix:1"), and drops the selection when the bar's connection ends,
// however the bar ends. Without an X server, an exclusive flock on a lock file
// named after "pebbleCAL.exe" and the display, which the kernel drops with
// the process.
#include <memory>
#include <string>

struct xcb_connection_t;

namespace pebble {

class SingleInstance {
public:
    // The X selection of `display`, or the lock file in `lockDir` when no X
    // server answers there. nullptr when another bar holds it.
    static std::unique_ptr<SingleInstance> TryAcquireDesktop(const std::string& display, const std::string& lockDir);

    // The lock file alone. nullptr when another process holds the lock for
    // this display. When the lock file cannot be opened at all the start goes
    // on, unguarded (Held() is false), as the original did when its mutex
    // could not be made.
    static std::unique_ptr<SingleInstance> TryAcquire(const std::string& lockDir, const std::string& display);

    // $XDG_RUNTIME_DIR, or /tmp when it is unset.
    static std::string DefaultLockDir();
    // "pebbleCAL.exe" plus the display, with anything but [A-Za-z0-9.:_-]
    // replaced by '_' so the display cannot lead the path elsewhere.
    static std::string LockFileName(const std::string& display);
    // The selection a user's bar owns on an X server.
    static std::string SelectionName(unsigned uid);

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool Held() const { return fd_ >= 0 || x_ != nullptr; }

private:
    explicit SingleInstance(int fd) : fd_(fd) {}
    explicit SingleInstance(xcb_connection_t* x) : fd_(-1), x_(x) {}
    int fd_;
    xcb_connection_t* x_ = nullptr;
};

}  // namespace pebble
