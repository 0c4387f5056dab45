#pragma once
// The combo-box find-string search that the dialogs rely on: the first entry
// whose text begins with the searched text, ignoring ASCII case, tried from the
// second entry to the last and then the first. So with the entries "normal" and
// "normal2", a search for "normal" finds "normal2".
#include <string>
#include <string_view>
#include <vector>

namespace pebble {

// Index of the entry found, or -1.
int FindStringPrefix(const std::vector<std::string>& entries, std::string_view text);

// The entry equal to the text, else the one the list search finds; -1 for
// none or an empty text. An exact entry wins over one that merely begins
// with the text, so no field turns into a longer word.
int FindListEntry(const std::vector<std::string>& entries, std::string_view text);

// Case-insensitive prefix test on Shift_JIS text: only single-byte letters fold,
// never the trail byte of a double-byte character.
bool SjisStartsWithNoCase(std::string_view entry, std::string_view prefix);

}  // namespace pebble
