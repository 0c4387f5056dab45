#pragma once
// Colour names for cell backgrounds (button colours) and cell texts (font
// colours). Values are 0x00BBGGRR, red in the low byte.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/text/sjis.hpp"

namespace pebble {

using ColorRef = std::uint32_t;

constexpr ColorRef Rgb(int r, int g, int b) {
    return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

using ColorMap = std::map<std::string, ColorRef, SjisLess>;

enum class ColorGroup { Button, Font };

// The face of a day whose record names a colour that the table lacks (one
// deleted while days still used it), on the strip and on the month page.
inline constexpr ColorRef kMissingColor = Rgb(100, 100, 100);

struct ColorTable {
    ColorMap buttonColors;  // backgrounds
    ColorMap fontColors;    // texts

    ColorMap& Group(ColorGroup g) { return g == ColorGroup::Button ? buttonColors : fontColors; }
    const ColorMap& Group(ColorGroup g) const { return g == ColorGroup::Button ? buttonColors : fontColors; }

    std::optional<ColorRef> Find(ColorGroup g, const std::string& name) const {
        const auto& m = Group(g);
        const auto it = m.find(name);
        if (it == m.end()) return std::nullopt;
        return it->second;
    }
    // A new entry starts at 0.
    ColorRef& GetOrCreate(ColorGroup g, const std::string& name) { return Group(g)[name]; }

    // The six built-in names, overwriting whatever the file said for them.
    void SetBuiltIns() {
        buttonColors["normal"] = Rgb(192, 192, 192);
        buttonColors["today"] = Rgb(255, 255, 153);
        fontColors["normal"] = Rgb(0, 0, 0);
        fontColors["Sunday"] = Rgb(255, 0, 0);
        fontColors["Saturday"] = Rgb(0, 0, 255);
        fontColors["holiday"] = Rgb(255, 0, 255);
    }

    bool operator==(const ColorTable&) const = default;
};

}  // namespace pebble
