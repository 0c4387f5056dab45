#pragma once
// Scratch folders for tests: made fresh, removed with all they hold when the
// test ends.
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace pebble::test {

// A new empty folder named after `stem` in `parent`.
class ScopedDir {
public:
    explicit ScopedDir(const std::string& stem = "pebble-test", const std::string& parent = "/tmp") {
        std::string pattern = parent + "/" + stem + "-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder in " + parent);
        path_ = pattern;
    }
    ~ScopedDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScopedDir(const ScopedDir&) = delete;
    ScopedDir& operator=(const ScopedDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// A scratch folder handed to the code under test as its data folder.
class ScopedDataFolder : public ScopedDir {
public:
    explicit ScopedDataFolder(const std::string& stem = "pebble-data") : ScopedDir(stem) {}
};

}  // namespace pebble::test
