#include "core/bar_logic/cell_look.hpp"

namespace pebble {

ColorRef TextKindColor(int textKind) {
    switch (textKind) {
    case kSaturday: return Rgb(0, 0, 255);
    case kSunday: return Rgb(255, 0, 0);
    case kHoliday: return Rgb(255, 0, 255);
    default: return Rgb(0, 0, 0);
    }
}

DayCellColors DayCellColorsFor(ColorTable& colors, const DayRecord* record) {
    DayCellColors out;
    if (record == nullptr) {
        auto [it, inserted] = colors.buttonColors.try_emplace("normal", kDefaultFace);
        out.back = it->second;
        out.text = colors.Find(ColorGroup::Font, "normal").value_or(kDefaultText);
        return out;
    }
    out.back = colors.Find(ColorGroup::Button, record->buttonName).value_or(kMissingColor);
    if (const auto text = colors.Find(ColorGroup::Font, record->fontName)) {
        out.text = *text;
        out.customText = true;
    } else {
        out.text = kMissingColor;
    }
    return out;
}

std::array<WeekdayCellLook, 31> WeekdayCellLooks(const MonthCalendar& shown, const DateInfo& today,
                                                 const ColorTable& colors) {
    const ColorRef normal = colors.Find(ColorGroup::Button, "normal").value_or(kDefaultFace);
    const ColorRef todayFace = colors.Find(ColorGroup::Button, "today").value_or(kDefaultFace);
    std::array<WeekdayCellLook, 31> looks{};
    for (int d = 1; d <= 31; ++d) {
        auto& look = looks[static_cast<std::size_t>(d - 1)];
        const bool isToday = DayKey(shown.year, shown.month, d) == today.dayKey;
        look.back = isToday ? todayFace : normal;
        look.plain = isToday;
        look.textKind = shown.dayState[static_cast<std::size_t>(d - 1)];
    }
    return looks;
}

}  // namespace pebble
