#pragma once
// Rules the dialogs apply to colour names: which names are built in and may
// not be changed or deleted, and which names a day gets by default.
#include <string>
#include <string_view>
#include <vector>

#include "core/calendar/date_info.hpp"
#include "core/data/color_table.hpp"

namespace pebble {

// Exact comparison: "Normal" and "normal " are ordinary names.
bool IsBuiltInColorName(ColorGroup group, std::string_view name);

// Refusal texts (UTF-8) for a built-in name of the group.
std::string_view ChangeRefusal(ColorGroup group);
std::string_view DeleteRefusal(ColorGroup group);

inline constexpr std::string_view kEmptyColorNameWarning = "まず名前を入力してください";

// The picker's start colour for a name not yet in its map.
inline constexpr ColorRef kNewColorPreset = Rgb(224, 224, 224);

// Background name a day starts with in the editor: "today" for today's date.
std::string DefaultBackgroundName(const DateInfo& date, const DateInfo& today);

// Text name of a weekday ("Sunday", "Saturday" or "normal").
std::string WeekdayTextName(Weekday weekday);

// Text name a day starts with: "holiday" for a public holiday, else by weekday.
std::string DefaultTextName(const DateInfo& date);

// The names of a colour map in map order, as the colour lists show them.
std::vector<std::string> ColorNames(const ColorMap& colors);

// The colour a missing built-in name is entered with (black for other names).
ColorRef BuiltInColor(ColorGroup group, const std::string& name);

}  // namespace pebble
