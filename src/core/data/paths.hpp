#pragma once
// Every file "beside the program" is found through DataDirectory(), so that one
// function decides where the user's data lives.
#include <string>

namespace pebble {

// Names the desktop entry, the icon and the autostart entry.
inline constexpr const char* kAppId = "org.pebblecal.PebbleCAL";

// Full path of the running program (from /proc/self/exe).
std::string ProgramPath();

// Folder of the program's data files, without a trailing "/". Tests and
// tools may point it elsewhere with SetDataDirectory.
std::string DataDirectory();
void SetDataDirectory(std::string dir);

// A file of the data folder.
std::string DataFile(const std::string& name);

// The user's data and configuration homes of the freedesktop base-directory
// rules: a value that is unset, empty or relative gives way to the default
// under the home folder.
struct XdgHomes {
    std::string data;    // $XDG_DATA_HOME or ~/.local/share
    std::string config;  // $XDG_CONFIG_HOME or ~/.config
};
XdgHomes XdgHomesFrom(const char* dataHome, const char* configHome, const char* home);
XdgHomes CurrentXdgHomes();

// Where the user's files live.
struct DataFolders {
    std::string data;    // month files and word lists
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

// For an installed program: creates its folders, makes the data folder the
// one DataDirectory() gives and the working folder, so that the colour file
// read from the working folder is the same one at every start. A portable
// program keeps everything as it was. False when a folder cannot be made.
bool EnterDataFolders(const DataFolders& folders);

}  // namespace pebble
