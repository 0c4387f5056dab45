/*
 * Splits and joins "/"-separated paths using only the last "/" and the last "."; it does no
 * normalising.
 */
#include "core/text/path_parts.hpp"

namespace pebble {

std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // For example, "/a" gives "/", and "d/e/f" gives "d/e".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string WithoutExtension(const std::string& path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // A dot counts only after the last slash, so "dir.d/file" stays unchanged, while "a.b.c" gives
    // "a.b".
    const bool inName = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return inName ? path.substr(0, dot) : path;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    // An empty dir gives the bare name, and a dir ending in "/" gets no second slash.
    return dir.empty() || dir.back() == '/' ? dir + name : dir + '/' + name;
}

}  // namespace pebble
