/*
 * Works out where the program and the user's files live. ProgramPath reads the running binary's
 * path, XdgHomesFrom turns environment values into data, config and cache homes, and
 * FindDataFolders uses the program's own folder when it is portable, else "pebblecal" under those
 * homes. MakeDataFolders then creates the folders of an installed program, so it comes after
 * FindDataFolders.
 */
#include "core/data/paths.hpp"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "core/text/path_parts.hpp"

namespace pebble {

namespace {

bool IsAbsolute(const char* value) { return value != nullptr && value[0] == '/'; }

std::string HomeFolder(const char* home) {
    if (home != nullptr && *home != '\0') return home;
    // Without HOME (a bare session start), the account's entry still knows it.
    std::vector<char> buf(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r keeps the entry's strings in buf. A zero return with a null `found` means the
    // account has no entry, which falls through to "/".
    if (getpwuid_r(getuid(), &entry, buf.data(), buf.size(), &found) == 0 && found != nullptr) return found->pw_dir;
    return "/";
}
}  // namespace

std::string ProgramPath() {
    std::vector<char> buf(4096);
    // readlink neither ends the text with a NUL nor reports a cut. A result that fills the whole
    // buffer may be cut, so the buffer doubles (4096, 8192, ...) until the length comes out
    // shorter; a failed readlink gives an empty path.
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

XdgHomes XdgHomesFrom(const XdgVariables& variables) {
    const auto homeOr = [&variables](const char* value, const char* underHome) {
        // Only an absolute value is used as it stands; a relative value such as "foo" gives way,
        // so dataHome "foo" yields HOME/.local/share.
        return IsAbsolute(value) ? std::string(value) : JoinPath(HomeFolder(variables.home), underHome);
    };
    return {homeOr(variables.dataHome, ".local/share"), homeOr(variables.configHome, ".config"),
            homeOr(variables.cacheHome, ".cache")};
}

XdgHomes CurrentXdgHomes() {
    return XdgHomesFrom({.dataHome = std::getenv("XDG_DATA_HOME"),
                         .configHome = std::getenv("XDG_CONFIG_HOME"),
                         .cacheHome = std::getenv("XDG_CACHE_HOME"),
                         .home = std::getenv("HOME")});
}

bool IsPortableFolder(const std::string& programDir) {
    if (access(programDir.c_str(), W_OK) != 0) return false;
    struct stat st {};
    const std::string entry = JoinPath(programDir, std::string("../share/applications/") + kAppId + ".desktop");
    // Portable only when the folder is writable and stat finds no desktop entry; any stat failure
    // counts as "not installed".
    return stat(entry.c_str(), &st) != 0;
}

DataFolders FindDataFolders(const std::string& programPath, const XdgHomes& homes) {
    const std::string dir = DirectoryOf(programPath);
    if (IsPortableFolder(dir)) return {dir, dir, true};
    return {JoinPath(homes.data, "pebblecal"), JoinPath(homes.config, "pebblecal"), false};
}

bool MakeDataFolders(const DataFolders& folders) {
    if (folders.portable) return true;
    std::error_code ec;
    // Errors are ignored here: the is_directory checks decide the result, so folders that already
    // exist count as success.
    std::filesystem::create_directories(folders.data, ec);
    std::filesystem::create_directories(folders.config, ec);
    return std::filesystem::is_directory(folders.data) && std::filesystem::is_directory(folders.config);
}

}  // namespace pebble
