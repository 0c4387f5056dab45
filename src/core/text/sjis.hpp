#pragma once
// Shift_JIS (code page 932) byte text: the form every text of the model,
// the files and the lists keeps. Comparison counts a double-byte character as
// one unit with its two-byte code, which differs from plain byte order where
// half-width katakana (0xA1-0xDF) meet double-byte characters.
#include <string>
#include <string_view>

namespace pebble {

// Lead byte of a double-byte character.
constexpr bool IsSjisLead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

// Like strcmp, character by character (negative, 0, positive).
int MbsCompare(std::string_view a, std::string_view b);

// Ordering for every map and sort keyed by Shift_JIS text.
struct SjisLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return MbsCompare(a, b) < 0; }
};

}  // namespace pebble
