#pragma once
// Whole-file reads and writes of the user's files. A write never leaves a
// half-written file behind: the bytes go to a temporary file beside the
// target, are flushed to disk and then renamed over the old file, which
// keeps its mode (and its owner where we may set it). A link is followed
// and its target replaced; a file the user may not write is not replaced.
#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/save_result.hpp"

namespace pebble {

// No file of ours comes near this; anything larger is refused unread.
inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// Which file a read saw: another writer's replacement or edit changes it.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    std::time_t mtimeSec = 0;
    long mtimeNsec = 0;

    bool operator==(const FileStamp&) const = default;
};

enum class ReadStatus {
    Read,
    Missing,     // no such file (a dangling link counts as none)
    Unreadable,  // there, but no rights, not a regular file, or too large
};

struct FileRead {
    ReadStatus status = ReadStatus::Missing;
    std::string bytes;
    FileStamp stamp;    // of the file read
    std::string error;  // UTF-8, why it could not be read
};

// Opens without blocking (a FIFO or device never holds the caller) and
// reads regular files of at most kMaxFileBytes only.
FileRead ReadFile(const std::string& path);

// The file a path names now (a link followed), or nothing when there is none.
std::optional<FileStamp> CurrentStamp(const std::string& path);

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// What WriteFileAtomically checks before it writes: a save of several files
// checks them all first.
SaveResult CheckReplaceable(const std::string& path);

// Serialises read-modify-write cycles on the files of one folder, between
// processes as well (flock on a hidden lock file in that folder). A lock
// file we may not open is replaced where the folder allows it; when the lock
// is still not held (a folder we may not write, a bar that keeps it), the
// caller saves nothing and reports Error().
class FolderLock {
public:
    explicit FolderLock(const std::string& fileInFolder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool Held() const { return fd_ >= 0; }
    const std::string& Error() const { return error_; }  // UTF-8, with the path

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace pebble
