#include "core/text/sjis.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace pebble {
namespace {

struct CompareCase {
    std::string a, b;
    int sign;  // expected sign of MbsCompare(a, b)
};

TEST(MbsCompare, CharacterByCharacter) {
    const std::vector<CompareCase> cases = {
        {"", "", 0},
        {"abc", "abc", 0},
        {"abc", "abd", -1},
        {"ab", "abc", -1},
        {"Saturday", "Sunday", -1},
        {"Sunday", "holiday", -1},  // upper case sorts before lower case
        {"holiday", "normal", -1},
        {"20050301", "20050321", -1},
        // Half-width katakana (single byte 0xB1) sorts before any double-byte
        // character (0x82A0), although its byte is greater than 0x82.
        {"\xB1", "\x82\xA0", -1},
        {"a\xDF", "a\x81\x40", -1},
        // A 0x5C trail byte (the second byte of U+8868) is part of its character.
        {"\x95\x5C", "\x95\x5C", 0},
        {"\x95\x5C"
         "a",
         "\x95\x5C"
         "b",
         -1},
        {"\x81\x60", "\x87\x40", -1},
        // A lone lead byte at the end stands alone.
        {"\x82", "\x82\xA0", -1},
    };
    for (const auto& c : cases) {
        const int r = MbsCompare(c.a, c.b);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
        const int back = MbsCompare(c.b, c.a);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
    }
}

TEST(SjisLess, OrdersMapsAndSorts) {
    std::vector<std::string> words = {"\x82\xA0", "\xB1", "normal", "Saturday", "\x89\xEF\x8B\x63"};
    std::sort(words.begin(), words.end(), SjisLess{});
    EXPECT_EQ(words, (std::vector<std::string>{"Saturday", "normal", "\xB1", "\x82\xA0", "\x89\xEF\x8B\x63"}));

    std::map<std::string, int, SjisLess> m{{"\x82\xA0", 1}, {"\xB1", 2}};
    EXPECT_EQ(m.begin()->first, "\xB1");
    EXPECT_TRUE(m.find(std::string_view("\xB1")) != m.end());
}

}  // namespace
}  // namespace pebble
