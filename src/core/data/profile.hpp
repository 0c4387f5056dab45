#pragma once
// An INI file read and written with private-profile semantics: a missing
// file, section or key gives the default; a write creates what is missing
// and keeps every other line byte for byte. Section and key names match
// without regard to ASCII case; values are Shift_JIS bytes.
#include <string>
#include <string_view>

#include "core/data/save_result.hpp"

namespace pebble {

class Profile {
public:
    explicit Profile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The leading integer of the value; the default when the key is missing
    // or its value empty.
    int GetInt(std::string_view section, std::string_view key, int def) const;
    // The value without surrounding blanks or one pair of enclosing quotes.
    std::string GetString(std::string_view section, std::string_view key, std::string_view def) const;

    // Refused, with the file untouched, when the section, key or value holds
    // a CR or LF.
    SaveResult WriteString(std::string_view section, std::string_view key, std::string_view value);
    SaveResult WriteInt(std::string_view section, std::string_view key, int value);

private:
    std::string path_;
};

}  // namespace pebble
