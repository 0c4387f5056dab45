#pragma once
// The month file one writer saved last, as stat saw it right after the save:
// a file still matching it was changed by no one else since. A writer that
// watches the files for other programs' changes keeps one and hands it to
// its saves (the bar: its editors' saves, which its watch leaves alone).
// Used from one thread.
#include <optional>
#include <string>

#include "core/data/atomic_file.hpp"

namespace pebble {

class LastSave {
public:
    // `stamp` as stat saw the file right after the save; none forgets.
    void Remember(const std::string& path, const std::optional<FileStamp>& stamp);
    // True while the file is still just as it was saved last: known to
    // parse, and not changed by anyone else since.
    bool IsOwn(const std::string& path) const;

private:
    std::string path_;
    std::optional<FileStamp> stamp_;
};

}  // namespace pebble
