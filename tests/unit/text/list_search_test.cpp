#include "core/text/list_search.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(FindStringPrefix, StartsAtTheSecondEntryAndWraps) {
    struct Case {
        std::vector<std::string> entries;
        std::string text;
        int index;
    };
    const std::vector<Case> cases = {
        {{}, "a", -1},
        {{"normal", "normal2"}, "normal", 1},  // the quirk: the second entry wins
        {{"normal", "pink"}, "normal", 0},     // wraps round to the first
        {{"normal", "pink"}, "NORMAL", 0},     // ignores case
        {{"a", "b", "c"}, "x", -1},
        {{"\x89\xEF\x8B\x63", "\x89\xEF\x8B\x63\x8E\xBA"}, "\x89\xEF\x8B\x63", 1},  // 会議 finds 会議室
        {{"", "x", "y"}, "", 1},                                                    // an empty text begins every entry
        {{"only"}, "on", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindStringPrefix(c.entries, c.text), c.index) << c.text;
}

TEST(SjisStartsWithNoCase, FoldsOnlySingleByteLetters) {
    // 0x83 0x61 and 0x83 0x41 are different katakana whose trail bytes are
    // 'a' and 'A': they must not match each other.
    EXPECT_FALSE(SjisStartsWithNoCase("\x83\x61", "\x83\x41"));
    EXPECT_TRUE(SjisStartsWithNoCase("\x83\x61x", "\x83\x61X"));
    EXPECT_TRUE(SjisStartsWithNoCase("\x95\x5C\x8E\xA6", "\x95\x5C"));  // 0x5C trail byte
    EXPECT_FALSE(SjisStartsWithNoCase("ab", "abc"));
}

}  // namespace
}  // namespace pebble
