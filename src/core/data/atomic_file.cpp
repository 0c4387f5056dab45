#include "core/data/atomic_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "core/text/path_parts.hpp"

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

FileStamp StampOf(const struct stat& st) {
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

bool InGroup(gid_t gid) {
    if (getegid() == gid) return true;
    const int n = getgroups(0, nullptr);
    if (n <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(n));
    const int got = getgroups(n, groups.data());
    for (int i = 0; i < got; ++i) {
        if (groups[static_cast<std::size_t>(i)] == gid) return true;
    }
    return false;
}

// By the file's own mode bits for the class we fall in, even for root, who
// could write anything: a file the user made read-only, or one of another
// user, is not ours to replace.
bool MayWrite(const std::string& path, const struct stat& st) {
    const mode_t bit = geteuid() == st.st_uid ? S_IWUSR : InGroup(st.st_gid) ? S_IWGRP : S_IWOTH;
    return (st.st_mode & bit) != 0 && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The file a save replaces: a link's target, beside which the new file is
// made, so the link stays and the user's real file gets the edit.
std::optional<std::string> SaveTarget(const std::string& path, int& err) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char* resolved = realpath(path.c_str(), nullptr);
    if (resolved == nullptr) {
        err = errno;
        return std::nullopt;
    }
    std::string target(resolved);
    std::free(resolved);
    return target;
}

}  // namespace

FileRead ReadFile(const std::string& path) {
    FileRead r;
    const auto fail = [&r, &path](const std::string& why) {
        r.status = ReadStatus::Unreadable;
        r.bytes.clear();
        r.error = "cannot read " + path + ": " + why;
        return r;
    };
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        return fail(std::strerror(errno));
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail("not a regular file");
    }
    r.stamp = StampOf(st);
    if (static_cast<std::size_t>(st.st_size) > kMaxFileBytes) {
        close(fd);
        return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
    }
    r.bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            close(fd);
            return fail(std::strerror(err));
        }
        r.bytes.append(buf, static_cast<std::size_t>(n));
        if (r.bytes.size() > kMaxFileBytes) {  // grew while we read
            close(fd);
            return fail("larger than " + std::to_string(kMaxFileBytes >> 20) + " MB");
        }
    }
    close(fd);
    r.status = ReadStatus::Read;
    return r;
}

std::optional<FileStamp> CurrentStamp(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampOf(st);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    FileRead r = ReadFile(path);
    if (r.status != ReadStatus::Read) return std::nullopt;
    return std::move(r.bytes);
}

namespace {
// What a save checks before it writes anything; `target` and `old` (when
// the file exists) for the save.
SaveResult CheckTarget(const std::string& path, std::optional<std::string>& target, struct stat& old, bool& exists) {
    int err = 0;
    target = SaveTarget(path, err);
    if (!target) return Failure("cannot follow the link", path, err);
    exists = stat(target->c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return SaveResult{false, "cannot replace " + *target + ": not a regular file"};
    if (exists && !MayWrite(*target, old)) return Failure("cannot replace", *target, EACCES);
    const std::string folder = DirectoryOf(*target);
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return Failure("cannot write " + *target + " in", folder, errno);
    return {};
}
}  // namespace

SaveResult CheckReplaceable(const std::string& path) {
    std::optional<std::string> target;
    struct stat old {};
    bool exists = false;
    return CheckTarget(path, target, old, exists);
}

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes) {
    int err = 0;
    std::optional<std::string> target;
    struct stat old {};
    bool exists = false;
    if (SaveResult checked = CheckTarget(path, target, old, exists); !checked) return checked;

    const std::string temp = TempPathFor(*target);
    // A new file: 0666 so that the umask decides, as for a file created in
    // place. A replacement starts private and then takes the old file's
    // owner and mode, owner first since a change of owner clears set-id bits.
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd < 0) return Failure("cannot create", temp, errno);
    bool ok = true;
    // A file another user or group owns keeps them, or is not replaced: the
    // saver's owner and group would change who may read it.
    if (exists && (old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) {
        err = errno;
        close(fd);
        unlink(temp.c_str());
        return Failure("cannot keep the owner and group of", *target, err);
    }
    if (exists) ok = fchmod(fd, old.st_mode & 07777) == 0;
    if (!ok || !WriteAll(fd, bytes) || fsync(fd) != 0) {
        err = errno;
        close(fd);
        unlink(temp.c_str());
        return Failure("cannot write", temp, err);
    }
    if (close(fd) != 0) {
        err = errno;
        unlink(temp.c_str());
        return Failure("cannot write", temp, err);
    }
    if (std::rename(temp.c_str(), target->c_str()) != 0) {
        err = errno;
        unlink(temp.c_str());
        return Failure("cannot replace", *target, err);
    }
    return {};
}

FolderLock::FolderLock(const std::string& fileInFolder) {
    const std::string path = DirectoryOf(fileInFolder) + "/.pebblecal.lock";
    const auto openLock = [&path] { return open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); };
    fd_ = openLock();
    // One we may not open (left by a run as another user) is replaced where
    // the folder lets us; it holds no data.
    if (fd_ < 0 && errno == EACCES && unlink(path.c_str()) == 0) fd_ = openLock();
    if (fd_ < 0) {
        error_ = "cannot save " + fileInFolder + ": " + Failure("cannot open the lock", path, errno).error;
        return;
    }
    // A bar that hangs holding the lock must not hang us for good: after a
    // few seconds the save is refused.
    for (int tries = 0; tries < 500; ++tries) {
        if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    error_ = "cannot save " + fileInFolder + ": " +
             Failure("cannot take the lock", path, errno == EWOULDBLOCK ? EBUSY : errno).error;
    close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) close(fd_);  // closing releases the lock
}

}  // namespace pebble
