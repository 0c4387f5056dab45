#pragma once
#include <string_view>

namespace pebble {

// The value of the leading decimal integer of a text, as the file readers
// take it: leading white space skipped, an optional sign, then digits; 0 when
// there are none. Values beyond 32 bits saturate instead of overflowing.
int LeadingInt(std::string_view text);

}  // namespace pebble
