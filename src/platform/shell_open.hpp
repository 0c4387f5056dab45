#pragma once
// Opens a file or a web page in the user's own program. Never builds a shell
// command line: the target goes to the desktop's opener as one argument.
#include <string>

namespace pebble {

class ShellOpen {
public:
    virtual ~ShellOpen() = default;
    // A local file (UTF-8 path). False when no program could be started.
    virtual bool OpenFile(const std::string& path) = 0;
    // An http or https address; any other scheme is refused (false).
    virtual bool OpenUrl(const std::string& url) = 0;
};

// True for an absolute http:// or https:// address with a host.
bool IsWebAddress(const std::string& url);

// QDesktopServices behind the interface.
class DesktopShellOpen final : public ShellOpen {
public:
    bool OpenFile(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
};

}  // namespace pebble
