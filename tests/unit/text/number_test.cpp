#include "core/text/number.hpp"

#include <gtest/gtest.h>

#include <climits>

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

}  // namespace
}  // namespace pebble
