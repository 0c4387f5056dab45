#pragma once
// An INI file read and written with private-profile semantics: a missing
// file, section or key gives the default; a write creates what is missing
// and keeps every other line byte for byte. Section and key names match
// without regard to ASCII case; values are Shift_JIS bytes.
#include <string>
#include <string_view>

#include "core/data/save_result.hpp"

namespace pebble {

// Where a value lives: its section and its key in that section.
struct ProfileEntry {
    std::string_view section;
    std::string_view key;
};

class Profile {
public:
    explicit Profile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The leading integer of the value; the default when the key is missing
    // or its value empty.
    int GetInt(ProfileEntry entry, int def) const;
    // The value without surrounding blanks or one pair of enclosing quotes.
    std::string GetString(ProfileEntry entry, std::string_view def) const;

    // Refused, with the file untouched, when the section, key or value holds
    // a CR or LF.
    SaveResult WriteString(ProfileEntry entry, std::string_view value);
    SaveResult WriteInt(ProfileEntry entry, int value);

private:
    std::string path_;
};

}  // namespace pebble
