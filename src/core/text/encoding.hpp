#pragma once
// Conversion between the model's Shift_JIS bytes and UTF-8, used only at the
// edges (widgets, terminal, JSON). A character that code page 932 cannot hold
// becomes "?"; an invalid byte sequence in either direction also gives "?".
#include <string>
#include <string_view>
#include <vector>

namespace pebble {

std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

// The characters of a UTF-8 text that Utf8ToSjis turns into "?", each once,
// in text order. One the code page holds in another form (〜 as ～) is kept
// and not among them.
std::vector<std::string> CharactersCp932Lacks(std::string_view utf8);

// The same for the XML files, whose bytes without a character travel as
// stand-ins (see cp932::PutKeptByte) instead of "?": the reader puts them
// there, so a text read from a file and saved again keeps its stray bytes.
std::string Utf8ToSjisKeeping(std::string_view utf8);

}  // namespace pebble
