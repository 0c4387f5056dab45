/*
 * Fills a FileStamp from stat's device, inode, size and modification time.
 */
#include "core/data/file_stamp.hpp"

namespace pebble {

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

}  // namespace pebble
