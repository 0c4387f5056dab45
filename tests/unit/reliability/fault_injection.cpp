/*
 * Injects file-system faults by implementing the linker-wrapped open, write, fsync, close and
 * rename. A ScopedFault fills one process-wide Armed state with a fault and a folder. open tracks
 * each descriptor it opens under that folder. write, fsync and close act only on tracked
 * descriptors, and rename checks only the destination path. When nothing is armed, or a path or
 * descriptor lies outside the folder, each call goes to its __real_ counterpart unchanged.
 */
#include "reliability/fault_injection.hpp"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <optional>
#include <set>

extern "C" {
// The linker's --wrap gives these names to the C library's own functions.
int __real_open(const char* path, int flags, ...);
ssize_t __real_write(int fd, const void* buf, size_t count);
int __real_fsync(int fd);
int __real_close(int fd);
int __real_rename(const char* from, const char* to);
}

namespace pebble::test {

namespace {

struct Armed {
    FsFault fault;
    // The trailing slash makes the prefix match whole folders: "/tmp/d/" does not match
    // "/tmp/d2/x".
    std::string folder;       // with a trailing '/'
    std::set<int> fds;        // files opened under the folder
    // Limits each descriptor to one short write before the hard failures begin.
    std::set<int> shortened;  // files that already had their short write
};

// Empty while no ScopedFault is alive, so every helper below reports false.
std::optional<Armed> g_armed;

// A plain string-prefix test: a path spelt differently, such as a relative path, is not seen as
// under the folder.
bool Under(const char* path) {
    return g_armed && std::strncmp(path, g_armed->folder.c_str(), g_armed->folder.size()) == 0;
}

bool Tracked(int fd) { return g_armed && g_armed->fds.count(fd) != 0; }

bool Is(FsFault f) { return g_armed && g_armed->fault == f; }

int ErrnoOf(FsFault fault) {
    switch (fault) {
    case FsFault::CreateDenied:
    case FsFault::ReadDenied: return EACCES;
    case FsFault::ReadOnlyFs: return EROFS;
    case FsFault::DiskFullOnWrite:
    case FsFault::DiskFullOnSync: return ENOSPC;
    case FsFault::ErrorOnClose:
    case FsFault::RenameFails: return EIO;
    }
    // Reached only for a value outside the enumerators listed.
    return EIO;
}

}  // namespace

const char* Describe(FsFault fault) {
    switch (fault) {
    case FsFault::CreateDenied: return "create denied";
    case FsFault::ReadOnlyFs: return "read-only file system";
    case FsFault::DiskFullOnWrite: return "disk full on write";
    case FsFault::DiskFullOnSync: return "disk full on fsync";
    case FsFault::ErrorOnClose: return "error on close";
    case FsFault::RenameFails: return "rename fails";
    case FsFault::ReadDenied: return "read denied";
    }
    return "?";
}

std::string ErrnoText(FsFault fault) { return std::strerror(ErrnoOf(fault)); }

ScopedFault::ScopedFault(FsFault fault, const std::string& folder) {
    // A folder such as "/tmp/d" is stored as "/tmp/d/".
    g_armed = Armed{fault, folder.back() == '/' ? folder : folder + "/", {}, {}};
}

// Clearing the state forgets the tracked descriptors too, so they close later without any fault.
ScopedFault::~ScopedFault() { g_armed.reset(); }

}  // namespace pebble::test

using namespace pebble::test;

extern "C" {

int __wrap_open(const char* path, int flags, ...) {
    mode_t mode = 0;
    if (flags & O_CREAT) {
        va_list ap;
        va_start(ap, flags);
        // The mode argument exists only with O_CREAT. It is read as int because variadic arguments
        // are promoted.
        mode = static_cast<mode_t>(va_arg(ap, int));
        va_end(ap);
    }
    if (Under(path)) {
        // O_RDONLY has none of these bits, so only a pure read counts as not writing.
        const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT)) != 0;
        if ((Is(FsFault::CreateDenied) && (flags & O_CREAT)) || (Is(FsFault::ReadOnlyFs) && writing) ||
            (Is(FsFault::ReadDenied) && !writing)) {
            errno = ErrnoOf(g_armed->fault);
            return -1;
        }
    }
    const int fd = __real_open(path, flags, mode);
    // Descriptors are tracked under every fault kind, so later write, fsync and close calls can
    // recognise them.
    if (fd >= 0 && Under(path)) g_armed->fds.insert(fd);
    return fd;
}

ssize_t __wrap_write(int fd, const void* buf, size_t count) {
    if (Tracked(fd) && Is(FsFault::DiskFullOnWrite)) {
        // The first write of more than one byte on a descriptor writes half, for example 50 of 100
        // bytes. insert succeeds only that first time, so every later write, and any one-byte
        // write, fails with ENOSPC.
        if (count > 1 && g_armed->shortened.insert(fd).second) return __real_write(fd, buf, count / 2);
        errno = ENOSPC;
        return -1;
    }
    return __real_write(fd, buf, count);
}

int __wrap_fsync(int fd) {
    if (Tracked(fd) && Is(FsFault::DiskFullOnSync)) {
        errno = ENOSPC;
        return -1;
    }
    return __real_fsync(fd);
}

int __wrap_close(int fd) {
    const bool tracked = Tracked(fd);
    if (tracked) {
        // Dropped before the real close, so a descriptor number reused by a later open starts
        // untracked.
        g_armed->fds.erase(fd);
        g_armed->shortened.erase(fd);
    }
    const int rc = __real_close(fd);
    // The descriptor really is closed; only the result is turned into an EIO failure.
    if (rc == 0 && tracked && Is(FsFault::ErrorOnClose)) {
        errno = EIO;
        return -1;
    }
    return rc;
}

int __wrap_rename(const char* from, const char* to) {
    // Only the destination is checked. Under ReadOnlyFs a rename into the folder fails as well.
    if (Under(to) && (Is(FsFault::RenameFails) || Is(FsFault::ReadOnlyFs))) {
        errno = ErrnoOf(g_armed->fault);
        return -1;
    }
    return __real_rename(from, to);
}

}  // extern "C"
