#include "core/text/encoding.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <vector>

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
        {"\x95\x5C", "表"},  // 0x5C trail byte
        {"\x83\x5C\x83\x74\x83\x67", "ソフト"},
        {"\xB6\xC5", "ｶﾅ"},  // half-width katakana
        {"\x81\x60", "～"},  // CP932 maps 0x8160 to the full-width tilde
        {"\x87\x40", "①"},   // NEC special character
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

// What the system's iconv makes of the whole input, or nothing when it fails.
std::optional<std::string> Iconv(const char* to, const char* from, const std::string& in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char out[16];
    char* dst = out;
    std::size_t dstLeft = sizeof out;
    const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0;
    iconv_close(cd);
    if (!ok) return std::nullopt;
    return std::string(out, static_cast<std::size_t>(dst - out));
}

// The conversions map every character as iconv's CP932 does, and give "?"
// wherever it fails: every one- and two-byte input, every basic-plane character.
TEST(Encoding, MapsEveryCharacterAsIconvDoes) {
    for (int b = 0; b < 0x10000; ++b) {
        std::string sjis;
        if (b >= 0x100) sjis += static_cast<char>(b >> 8);
        sjis += static_cast<char>(b & 0xFF);
        const auto expected = Iconv("UTF-8", "CP932", sjis);
        const std::string got = SjisToUtf8(sjis);
        if (expected) ASSERT_EQ(got, *expected) << std::hex << b;
        else ASSERT_NE(got.find('?'), std::string::npos) << std::hex << b;
    }
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        std::string utf8;
        if (cp < 0x80) utf8 += static_cast<char>(cp);
        else if (cp < 0x800) utf8 += {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
        else
            utf8 += {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                     static_cast<char>(0x80 | (cp & 0x3F))};
        const auto expected = Iconv("CP932", "UTF-8", utf8);
        ASSERT_EQ(Utf8ToSjis(utf8), expected.value_or("?")) << std::hex << static_cast<unsigned>(cp);
    }
}

TEST(Encoding, MalformedUtf8BecomesOneQuestionMarkPerSequence) {
    EXPECT_EQ(Utf8ToSjis("a\xE0\x80\x80"
                         "b"),
              "a?b");  // overlong
    EXPECT_EQ(Utf8ToSjis("a\xED\xA0\x80"
                         "b"),
              "a?b");  // surrogate
    EXPECT_EQ(Utf8ToSjis("a\xF4\x90\x80\x80"
                         "b"),
              "a?b");                                   // past U+10FFFF
    EXPECT_EQ(Utf8ToSjis("a\xE3\x81"), "a??");          // cut at the end
    EXPECT_EQ(Utf8ToSjis("\xE3\x41\x82\xA0"), "?A??");  // bad continuation, stray bytes
}

// What becomes "?" is named, each once; what the code page holds in another
// form (〜 − — ‖ ¢ £ ¬) is kept and not named.
TEST(Encoding, CharactersTheCodePageLacksAreNamedOnce) {
    EXPECT_EQ(CharactersCp932Lacks("😀誕生日♡😀"), (std::vector<std::string>{"😀", "♡"}));
    EXPECT_TRUE(CharactersCp932Lacks("〜−—‖¢£¬♥ ascii").size() == 1u);  // ♥ alone
    EXPECT_EQ(CharactersCp932Lacks("〜−—‖¢£¬♥ ascii")[0], "♥");
    EXPECT_TRUE(CharactersCp932Lacks("plain 日本語").empty());
}

}  // namespace
}  // namespace pebble
