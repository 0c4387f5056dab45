// The fuzz findings and seeds, run through the same checks as the fuzzers
// (see fuzz/reader_checks.hpp); a broken promise aborts the test.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/data/atomic_file.hpp"
#include "reader_checks.hpp"

namespace pebble {
namespace {

namespace fs = std::filesystem;

void RunAll(const char* folder, void (*check)(std::string_view)) {
    const fs::path dir = fs::path(PEBBLE_FIXTURES) / folder;
    int n = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        const auto bytes = ReadWholeFile(entry.path().string());
        ASSERT_TRUE(bytes);
        check(*bytes);
        ++n;
    }
    EXPECT_GT(n, 0) << dir;
}

TEST(ReaderRegressions, MonthFile) {
    RunAll("fuzz/month_file", fuzz::CheckMonthFile);
    RunAll("data", fuzz::CheckMonthFile);
}
TEST(ReaderRegressions, ColorFile) {
    RunAll("fuzz/color_file", fuzz::CheckColorFile);
    RunAll("data", fuzz::CheckColorFile);
}
TEST(ReaderRegressions, WordList) { RunAll("fuzz/word_list", fuzz::CheckWordList); }
TEST(ReaderRegressions, Profile) { RunAll("fuzz/profile", fuzz::CheckProfile); }

}  // namespace
}  // namespace pebble
