#pragma once
// What a dialog says before it stores typed text in Shift_JIS: an input
// method offers characters (emoji, ♥) that code page 932 cannot hold.
#include <string>
#include <vector>

namespace pebble {

// The question naming every character of the UTF-8 texts that would be
// stored as "?", or "" when all of them are kept. "Yes" stores them as "?",
// "No" goes back to the text.
std::string UnkeptCharactersQuestion(const std::vector<std::string>& utf8Texts);

// The same for a file path, which is refused instead: a "?" in it names
// another file. "" when the path is kept whole.
std::string UnkeptPathMessage(const std::string& utf8Path);

}  // namespace pebble
