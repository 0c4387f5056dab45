#pragma once
#include <string>

namespace pebble {

// Outcome of writing one of the user's files. On failure the old file is
// left as it was.
struct SaveResult {
    bool ok = true;
    std::string error;  // UTF-8, why it failed (system text with the path)
    // The file there does not parse and was left alone: the caller may
    // offer to set it aside.
    bool fileNotRead = false;
    explicit operator bool() const { return ok; }
};

}  // namespace pebble
