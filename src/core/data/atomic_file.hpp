#pragma once
// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the same folder, are flushed to disk and then
// renamed over the old file.
#include <optional>
#include <string>
#include <string_view>

#include "core/data/save_result.hpp"

namespace pebble {

SaveResult WriteFileAtomically(const std::string& path, std::string_view bytes);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace pebble
