/*
 * Builds the argument list handed to Qt: a copy of main()'s arguments, with an X11 platform option
 * put after the program name when neither the environment nor the arguments chose a platform and
 * an X display answers.
 */
#include "app/platform_choice.hpp"

#include <cstdlib>
#include <string_view>

#include "platform/x11/x_display.hpp"

namespace pebble {

namespace {
bool PlatformChosen(int argc, char* argv[]) {
    const char* env = std::getenv("QT_QPA_PLATFORM");
    if (env != nullptr && *env != '\0') return true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "-platform" || a == "--platform") return true;
    }
    return false;
}
}  // namespace

std::vector<char*> ArgumentsWithPlatform(int argc, char* argv[]) {
    std::vector<char*> args(argv, argv + argc);
    // The two strings are static because the vector keeps only their pointers, which must outlive
    // this call.
    if (!PlatformChosen(argc, argv) && XDisplayReachable()) {
        static char option[] = "-platform";
        static char xcb[] = "xcb";
        args.insert(args.begin() + 1, {option, xcb});
    }
    // A closing null, as argv itself ends, for code that walks the list up to it.
    args.push_back(nullptr);
    return args;
}

}  // namespace pebble
