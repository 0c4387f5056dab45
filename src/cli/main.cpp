#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "core/calendar/clock.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const pebble::SystemClock clock;
    return pebble::RunCli(args, clock, std::cout, std::cerr);
}
