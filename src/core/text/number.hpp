#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

// The value of the leading decimal integer of a text, as the file readers
// take it: leading white space skipped, an optional sign, then digits; 0 when
// there are none. Values beyond 32 bits saturate instead of overflowing.
int LeadingInt(std::string_view text);

// A Shift_JIS text with its full-width digits and colon (what an input
// method types) as ASCII; every other character as it was.
std::string HalfWidthDigits(std::string_view sjis);

// The number a field holds: digits only (full-width ones count), blanks
// around them allowed; none when there is anything else or no digit at all.
std::optional<int> FieldNumber(std::string_view sjis);

}  // namespace pebble
