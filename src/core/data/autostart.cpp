#include "core/data/autostart.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "core/data/atomic_file.hpp"

namespace pebble {

namespace {

// The path as one quoted Exec argument: inside the quotes ", `, $ and \ take
// a backslash, then the key's string escaping doubles every backslash, and a
// "%" is doubled so that no launcher reads it as a field code.
std::string ExecArgument(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += "\\\\";
        if (c == '\\') {
            quoted += "\\\\";
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

}  // namespace

std::string AutostartEntryPath(const XdgHomes& homes) { return homes.config + "/autostart/" + kAppId + ".desktop"; }

std::string AutostartEntryText(const std::string& programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=pebbleCAL\n"
           "Exec=" +
           ExecArgument(programPath) +
           "\n"
           "Icon=" +
           kAppId +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

bool AutostartEnabled(const std::string& entryPath) {
    struct stat st {};
    return stat(entryPath.c_str(), &st) == 0;
}

SaveResult SetAutostart(const std::string& entryPath, const std::string& programPath, bool on) {
    if (!on) {
        if (unlink(entryPath.c_str()) == 0 || errno == ENOENT) return {};
        return SaveResult{false, "cannot remove " + entryPath + ": " + std::strerror(errno)};
    }
    // A line break cannot stand in an Exec value.
    if (programPath.find_first_of("\r\n") != std::string::npos)
        return SaveResult{false, "the program path holds a line break: " + programPath};
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(entryPath).parent_path(), ec);
    return WriteFileAtomically(entryPath, AutostartEntryText(programPath));
}

}  // namespace pebble
