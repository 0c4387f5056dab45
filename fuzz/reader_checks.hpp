#pragma once
// What every reader of the user's files promises for any bytes at all: it
// does not crash, and what it reads the writer stores and the reader gets
// back unchanged, so a save never loses what was loaded. A broken promise
// aborts with a note on stderr, which both the fuzzers and the regression
// test catch.
#include <string_view>

namespace pebble::fuzz {

// The bytes as a month file, and as the texts of a day the writer stores.
void CheckMonthFile(std::string_view bytes);
// The bytes as configColor.xml, and as a colour name.
void CheckColorFile(std::string_view bytes);
// The bytes as a word-list file.
void CheckWordList(std::string_view bytes);
// The bytes as the INI file, and as the sound file name written into it.
void CheckProfile(std::string_view bytes);

}  // namespace pebble::fuzz
