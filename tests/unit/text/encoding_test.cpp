#include "core/text/encoding.hpp"

#include <gtest/gtest.h>

namespace pebble {
namespace {

TEST(Encoding, RoundTripsShiftJisThroughUtf8) {
    struct Case {
        const char* sjis;
        const char* utf8;
    };
    const Case cases[] = {
        {"", ""},
        {"normal", "normal"},
        {"\x89\xEF\x8B\x63", "会議"},
        {"\x95\x5C", "表"},           // 0x5C trail byte
        {"\x83\x5C\x83\x74\x83\x67", "ソフト"},
        {"\xB6\xC5", "ｶﾅ"},           // half-width katakana
        {"\x81\x60", "～"},           // CP932 maps 0x8160 to the full-width tilde
        {"\x87\x40", "①"},            // NEC special character
        {"a\r\nb", "a\r\nb"},
        {"\\~\x7F\t\x01", "\\~\x7F\t\x01"},  // ASCII, controls included, passes unchanged
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SjisToUtf8(c.sjis), c.utf8) << c.utf8;
        EXPECT_EQ(Utf8ToSjis(c.utf8), c.sjis) << c.utf8;
    }
}

TEST(Encoding, WhatCodePage932CannotHoldBecomesQuestionMark) {
    EXPECT_EQ(Utf8ToSjis("a😀b"), "a?b");
    EXPECT_EQ(Utf8ToSjis("x\xFFy"), "x?y");  // invalid UTF-8
    EXPECT_EQ(SjisToUtf8("x\x82"), "x?");    // cut double-byte character
}

}  // namespace
}  // namespace pebble
