#pragma once
// The attribute and memo word lists in the data folder: one Shift_JIS entry
// per CR LF line, no empty lines.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/save_result.hpp"

namespace pebble {

enum class WordList { Attributes, Memos };

std::string WordListPath(const std::string& folder, WordList list);

// The file's non-empty lines in file order; empty when the file cannot be
// read. A line longer than 255 bytes is read whole, so an entry the writer
// produced always comes back as it was.
std::vector<std::string> LoadWordList(const std::string& folder, WordList list);

// Replaces the file with the non-empty entries, each ended by CR LF.
SaveResult SaveWordList(const std::string& folder, WordList list, const std::vector<std::string>& entries);

// The same for a list read as `loaded` and edited into `entries`, when
// another bar may have saved the file since: its changes are kept, the
// entries added here are added and those deleted here deleted (the
// attribute list sorted again when it grew). On success `entries` and
// `loaded` both hold what the file now holds.
SaveResult SaveWordList(const std::string& folder, WordList list, std::vector<std::string>& entries,
                        std::vector<std::string>& loaded);

// What the user is told when SaveWordList fails (UTF-8).
std::string_view WordListSaveFailureMessage(WordList list);

// Appends the text unless an entry equals it; true when appended.
bool AppendIfAbsent(std::vector<std::string>& entries, const std::string& text);
// Ascending, double-byte characters counting as one unit.
void SortWords(std::vector<std::string>& entries);
// Removes every entry equal to the text; true when something was removed.
bool RemoveAll(std::vector<std::string>& entries, const std::string& text);

}  // namespace pebble
