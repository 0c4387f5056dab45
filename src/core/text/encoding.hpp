#pragma once
// Conversion between the model's Shift_JIS bytes and UTF-8, used only at the
// edges (widgets, terminal, JSON). A character that code page 932 cannot hold
// becomes "?"; an invalid byte sequence in either direction also gives "?".
#include <string>
#include <string_view>

namespace pebble {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// The same for the XML files, whose bytes without a character travel as
// stand-ins (see cp932::PutKeptByte) instead of "?": a text read from a
// file and saved again keeps its stray bytes.
std::string SjisToUtf8Keeping(std::string_view sjis);
std::string Utf8ToSjisKeeping(std::string_view utf8);

}  // namespace pebble
