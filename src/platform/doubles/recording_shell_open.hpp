/*
 * Appends every target to `files` or `urls`, even when the call is refused. OpenUrl also applies
 * IsWebAddress, so a non-web address fails as it does in DesktopShellOpen, while OpenFile never
 * checks that the file exists.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/shell_open.hpp"

namespace pebble {

// Test double: records the targets and answers `succeed`.
class RecordingShellOpen final : public ShellOpen {
public:
    bool OpenFile(const std::string& path) override {
        files.push_back(path);
        return succeed;
    }
    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return succeed && IsWebAddress(url);
    }
    bool succeed = true;
    std::vector<std::string> files;
    std::vector<std::string> urls;
};

}  // namespace pebble
