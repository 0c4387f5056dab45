/*
 * Checks colour names against two fixed built-in lists, one for the Button group and one for every
 * other group, and supplies the matching refusal texts. It also picks the default background and
 * text names for a day, lists a colour map's names, and looks up a built-in colour by name.
 */
#include "core/dialog_logic/color_names.hpp"

#include <algorithm>
#include <array>

namespace pebble {

namespace {
constexpr std::array<std::string_view, 2> kButtonBuiltIns{"normal", "today"};
constexpr std::array<std::string_view, 4> kFontBuiltIns{"normal", "Saturday", "Sunday", "holiday"};
}  // namespace

// Any group other than Button is checked against the four font names.
bool IsBuiltInColorName(ColorGroup group, std::string_view name) {
    if (group == ColorGroup::Button) return std::ranges::find(kButtonBuiltIns, name) != kButtonBuiltIns.end();
    return std::ranges::find(kFontBuiltIns, name) != kFontBuiltIns.end();
}

std::string_view ChangeRefusal(ColorGroup group) {
    return group == ColorGroup::Button ? "基本名の色は変更できません．\n基本名：normal/today"
                                       : "基本名の色は変更できません．\n基本名：normal/Saturday/Sunday/holiday";
}

std::string_view DeleteRefusal(ColorGroup group) {
    return group == ColorGroup::Button ? "基本名は削除できません．\n基本名：normal/today"
                                       : "基本名は削除できません．\n基本名：normal/Saturday/Sunday/holiday";
}

// Only the date field is compared, so weekday and holiday play no part here.
std::string DefaultBackgroundName(const DateInfo& date, const DateInfo& today) {
    return date.date == today.date ? "today" : "normal";
}

std::string WeekdayTextName(Weekday weekday) {
    if (weekday == Weekday::kSunday) return "Sunday";
    if (weekday == Weekday::kSaturday) return "Saturday";
    return "normal";
}

// A holiday wins over the weekday: a Sunday that is a holiday gets "holiday", not "Sunday".
std::string DefaultTextName(const DateInfo& date) { return date.holiday ? "holiday" : WeekdayTextName(date.weekday); }

std::vector<std::string> ColorNames(const ColorMap& colors) {
    std::vector<std::string> names;
    names.reserve(colors.size());
    for (const auto& entry : colors) names.push_back(entry.first);
    return names;
}

// A fresh table is filled with the built-ins on each call; a name the group lacks gives Rgb(0, 0,
// 0).
ColorRef BuiltInColor(ColorGroup group, const std::string& name) {
    ColorTable builtIns;
    builtIns.SetBuiltIns();
    return builtIns.Find(group, name).value_or(Rgb(0, 0, 0));
}

}  // namespace pebble
