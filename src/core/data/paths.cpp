#include "core/data/paths.hpp"

#include <unistd.h>

#include <mutex>
#include <vector>

namespace pebble {

namespace {
std::mutex g_mutex;
std::string g_dataDir;  // empty: the program's folder
}  // namespace

std::string ProgramPath() {
    std::vector<char> buf(4096);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buf.size()) return std::string(buf.data(), static_cast<std::size_t>(n));
        buf.resize(buf.size() * 2);
    }
}

std::string DataDirectory() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_dataDir.empty()) return g_dataDir;
    }
    const std::string exe = ProgramPath();
    const auto slash = exe.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

void SetDataDirectory(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    std::lock_guard lock(g_mutex);
    g_dataDir = std::move(dir);
}

std::string DataFile(const std::string& name) {
    std::string dir = DataDirectory();
    if (dir != "/") dir += '/';
    return dir + name;
}

}  // namespace pebble
