/*
 * Keeps the path and stamp of one save; IsOwn compares them with the file as it is now.
 */
#include "core/data/last_save.hpp"

namespace pebble {

void LastSave::Remember(const std::string& path, const std::optional<FileStamp>& stamp) {
    // No stamp also clears the path.
    path_ = stamp ? path : std::string();
    stamp_ = stamp;
}

bool LastSave::IsOwn(const std::string& path) const {
    const std::optional<FileStamp> stamp = CurrentStamp(path);
    return stamp && path == path_ && stamp == stamp_;
}

}  // namespace pebble
