#pragma once
// Where the user's files live. Start-up finds and makes the folders once and
// hands the data folder to whatever reads or writes a file in it.
#include <string>

#include "core/text/path_parts.hpp"  // JoinPath for the files of a folder

namespace pebble {

// Names the desktop entry, the icon and the autostart entry.
inline constexpr const char* kAppId = "org.pebblecal.PebbleCAL";

// Full path of the running program (from /proc/self/exe).
std::string ProgramPath();

// The user's data, configuration and cache homes of the freedesktop
// base-directory rules: a value that is unset, empty or relative gives way
// to the default under the home folder.
struct XdgHomes {
    std::string data;    // $XDG_DATA_HOME or ~/.local/share
    std::string config;  // $XDG_CONFIG_HOME or ~/.config
    std::string cache;   // $XDG_CACHE_HOME or ~/.cache
};
// The environment's values, null where unset.
struct XdgVariables {
    const char* dataHome = nullptr;
    const char* configHome = nullptr;
    const char* cacheHome = nullptr;
    const char* home = nullptr;
};
XdgHomes XdgHomesFrom(const XdgVariables& variables);
XdgHomes CurrentXdgHomes();

// Where the user's files live.
struct DataFolders {
    std::string data;    // month files, word lists and the colour file
    std::string config;  // the INI file
    bool portable = true;
};

// A program that runs from a folder it may write to, and that was not
// installed (no desktop entry of ours in ../share/applications), keeps its
// files beside itself as it always did.
bool IsPortableFolder(const std::string& programDir);

// The program's own folder for a portable program; otherwise "pebblecal"
// under the XDG data and config homes.
DataFolders FindDataFolders(const std::string& programPath, const XdgHomes& homes);

// For an installed program: creates its folders. A portable program's folder
// is there already. False when a folder cannot be made.
bool MakeDataFolders(const DataFolders& folders);

}  // namespace pebble
