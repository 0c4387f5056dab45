#pragma once
// A fresh data folder per test, and file helpers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/data/atomic_file.hpp"
#include "support/scoped_dir.hpp"

namespace pebble::test {

class DataDirTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder_.File(name); }

    ScopedDataFolder folder_;
    const std::string dir_ = folder_.Path();
};

inline std::string ReadBytes(const std::string& path) { return ReadWholeFile(path).value_or("<missing>"); }

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string Fixture(const std::string& name) {
    return ReadBytes(std::string(PEBBLE_FIXTURES) + "/data/" + name);
}

// Shift_JIS texts that trip naive handling: wave dash 0x81 0x60, NEC special
// 0x87 0x40, a 0x5C trail byte (ソ, 表), half-width katakana.
inline const std::string kTrickySjis = "\x81\x60\x87\x40\x83\x5C\x95\x5C\xB1\xB2\xB3 a&<>\"'";

}  // namespace pebble::test
