#pragma once
// pebblecal-cli export and import: the month files as iCalendar and back.
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/clock.hpp"

namespace pebble {

// The clock's time as the stamp of what we write.
std::time_t StampOf(const Clock& clock);

// export FROM TO [--dir DIR] [--output FILE]; without --dir the month files
// of `dataFolder`.
int ExportCommand(const std::vector<std::string>& args, const Clock& clock, std::string dataFolder, std::ostream& out,
                  std::ostream& err);

// import FILE [--dir DIR] [--dry-run]
int ImportCommand(const std::vector<std::string>& args, std::string dataFolder, std::ostream& out, std::ostream& err);

}  // namespace pebble
