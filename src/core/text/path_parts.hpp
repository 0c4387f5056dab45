#pragma once
// Splitting a "/"-separated path into its folder, file name and extension,
// and putting a folder and a name together.
#include <string>

namespace pebble {

// The folder part without a trailing "/": "." for a bare file name, "/" for
// a file in the root folder.
std::string DirectoryOf(const std::string& path);

// What follows the last "/" (the whole path when there is none).
std::string FileNameOf(const std::string& path);

// The path without its file name's extension (from the file name's last
// "."); a "." in a folder name does not count.
std::string WithoutExtension(const std::string& path);

// `name` inside the folder `dir`.
std::string JoinPath(const std::string& dir, const std::string& name);

}  // namespace pebble
