#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "core/calendar/clock.hpp"
#include "core/data/paths.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The month files the bar of this installation uses; --dir overrides.
    const std::string dataFolder = pebble::FindDataFolders(pebble::ProgramPath(), pebble::CurrentXdgHomes()).data;
    const pebble::SystemClock clock;
    return pebble::RunCli(args, clock, dataFolder, std::cout, std::cerr);
}
