#include "core/data/atomic_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pebble {

namespace {

SaveResult Failure(const std::string& what, const std::string& path, int err) {
    return SaveResult{false, what + " " + path + ": " + std::strerror(err)};
}

std::string TempPathFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const std::string temp = TempPathFor(path);
    // 0666 so that the umask decides, as for a file created in place.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return Failure("cannot create", temp, errno);
    if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
        const int err = errno;
        close(fd);
        unlink(temp.c_str());
        return Failure("cannot write", temp, err);
    }
    if (close(fd) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        return Failure("cannot write", temp, err);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        unlink(temp.c_str());
        return Failure("cannot replace", path, err);
    }
    return {};
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return std::nullopt;
        }
        bytes.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return bytes;
}

}  // namespace pebble
