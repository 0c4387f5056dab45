#include "platform/single_instance/single_instance.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pebble {

std::string SingleInstance::DefaultLockDir() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    return dir != nullptr && *dir != '\0' ? dir : "/tmp";
}

std::string SingleInstance::LockFileName(const std::string& display) {
    std::string name = "pebbleCAL.exe";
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
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return std::unique_ptr<SingleInstance>(new SingleInstance(-1));
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool heldElsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        if (heldElsewhere) return nullptr;
        return std::unique_ptr<SingleInstance>(new SingleInstance(-1));
    }
    return std::unique_ptr<SingleInstance>(new SingleInstance(fd));
}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace pebble
