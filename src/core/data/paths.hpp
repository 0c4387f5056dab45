#pragma once
// Every file "beside the program" is found through DataDirectory(), so that one
// function decides where the user's data lives.
#include <string>

namespace pebble {

// Full path of the running program (from /proc/self/exe).
std::string ProgramPath();

// Folder of the program's data files, without a trailing "/". Tests and
// tools may point it elsewhere with SetDataDirectory.
std::string DataDirectory();
void SetDataDirectory(std::string dir);

// A file of the data folder.
std::string DataFile(const std::string& name);

}  // namespace pebble
