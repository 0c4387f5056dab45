#pragma once
// Conversion between the model's Shift_JIS bytes and UTF-8, used only at the
// edges (widgets, terminal, JSON). A character that code page 932 cannot hold
// becomes "?"; an invalid byte sequence in either direction also gives "?".
#include <string>
#include <string_view>

namespace pebble {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace pebble
