#pragma once
// "configColor.xml": the colour names, read from and written to the current
// working directory (not the data folder).
#include <string>

#include "core/data/color_table.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

inline constexpr const char* kColorFileName = "configColor.xml";

// Adds the file's entries to the table. False, with the table as it was, when
// the file is missing or cannot be read as XML.
bool ReadColorFile(ColorTable& table, const std::string& path = kColorFileName);

// Writes both groups in name order, replacing the file.
SaveResult WriteColorFile(const ColorTable& table, const std::string& path = kColorFileName);

}  // namespace pebble
