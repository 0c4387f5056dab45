#pragma once
// One running bar per desktop: an exclusive flock on a lock file named after
// "pebbleCAL.exe" and the display. The kernel drops the lock when the
// process ends, however it ends, so a crashed bar never blocks the next start.
#include <memory>
#include <string>

namespace pebble {

class SingleInstance {
public:
    // nullptr when another process holds the lock for this display. When the
    // lock file cannot be opened at all the start goes on, unguarded
    // (Held() is false), as the original did when its mutex could not be made.
    static std::unique_ptr<SingleInstance> TryAcquire(const std::string& lockDir, const std::string& display);

    // $XDG_RUNTIME_DIR, or /tmp when it is unset.
    static std::string DefaultLockDir();
    // "pebbleCAL.exe" plus the display, with anything but [A-Za-z0-9.:_-]
    // replaced by '_' so the display cannot lead the path elsewhere.
    static std::string LockFileName(const std::string& display);

    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    bool Held() const { return fd_ >= 0; }

private:
    explicit SingleInstance(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace pebble
