#include "core/text/number.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

namespace pebble {
namespace {

TEST(LeadingInt, TakesTheLeadingDecimalInteger) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"05", 5},
        {"5", 5},
        {"21abc", 21},
        {"abc", 0},
        {"  42", 42},
        {"-7", -7},
        {"+3", 3},
        {"1 2", 1},
        {"09:30", 9},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
        {"-", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(LeadingInt(c.text), c.value) << c.text;
}

// What an input method types into a number field: full-width digits count,
// anything else makes no number.
TEST(FieldNumber, FullWidthDigitsCountAndAnythingElseIsNoNumber) {
    const std::string fullWidth30 = "\x82\x52\x82\x4F";  // ３０
    const struct {
        std::string text;
        std::optional<int> value;
    } cases[] = {
        {"30", 30},
        {fullWidth30, 30},
        {"\x82\x50"
         "5",
         15},
        {" 7 ", 7},
        {"\x81\x40"
         "5\x81\x40",
         5},
        {"", std::nullopt},
        {"7x", std::nullopt},
        {"abc", std::nullopt},
        {"-5", std::nullopt},
        {"1 5", std::nullopt},
        {"\x82\xA0", std::nullopt},
        {"9999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldNumber(c.text), c.value) << testing::PrintToString(c.text);
    EXPECT_EQ(HalfWidthDigits("10\x81\x46" + fullWidth30), "10:30");
    // A trail byte that looks like a digit's stays in its character (ソ 0x83 0x5C, 表 0x95 0x5C).
    EXPECT_EQ(HalfWidthDigits("\x83\x5C\x82\x4F\x95\x5C"),
              "\x83\x5C"
              "0\x95\x5C");
}

}  // namespace
}  // namespace pebble
