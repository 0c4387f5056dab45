#pragma once
// pebblecal-cli: the calendar and the month files from a terminal (UTF-8).
#include <ostream>
#include <string>
#include <vector>

#include "core/calendar/clock.hpp"

namespace pebble {

// Exit codes: 0 done, 2 a bad argument (one line on err). The month files are
// those of `dataFolder` unless a command's --dir names another.
int RunCli(const std::vector<std::string>& args, const Clock& clock, const std::string& dataFolder, std::ostream& out,
           std::ostream& err);

}  // namespace pebble
