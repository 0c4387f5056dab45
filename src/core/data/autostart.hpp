#pragma once
// Starting the bar at login: a freedesktop autostart entry of our own in
// $XDG_CONFIG_HOME/autostart. Present means on; the default is off.
#include <string>

#include "core/data/paths.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

std::string AutostartEntryPath(const XdgHomes& homes);

// The entry that starts `programPath`, quoted for the Exec key.
std::string AutostartEntryText(const std::string& programPath);

bool AutostartEnabled(const std::string& entryPath);

// Writes the entry (on) or removes it (off; no entry is no failure).
SaveResult SetAutostart(const std::string& entryPath, const std::string& programPath, bool on);

}  // namespace pebble
