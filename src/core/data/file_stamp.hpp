#pragma once
// What stat tells of a file's identity and last change: a file that still
// has the same stamp has not been replaced or written since.
#include <sys/stat.h>

#include <optional>
#include <string>

namespace pebble {

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};

    bool operator==(const FileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

// None when the file does not exist or cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

}  // namespace pebble
