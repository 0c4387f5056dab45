#pragma once
// "configColor.xml" in the data folder: the colour names.
#include <string>

#include "core/data/color_table.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

inline constexpr const char* kColorFileName = "configColor.xml";

std::string ColorFilePath(const std::string& folder);

// Adds the file's entries to the table. False, with the table as it was, when
// the file is missing or cannot be read as XML.
bool ReadColorFile(ColorTable& table, const std::string& path);

// Writes both groups in name order, replacing the file.
SaveResult WriteColorFile(const ColorTable& table, const std::string& path);

// The same for a table edited from `base` while another bar may have saved
// the file: its changes are kept, the names added or changed here are set
// and those deleted here deleted. On success `table` holds what the file
// now holds.
SaveResult WriteColorFile(ColorTable& table, const ColorTable& base, const std::string& path);

}  // namespace pebble
