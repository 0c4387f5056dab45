/*
 * Turns a day's record, today and the shown month into the colours and caption kinds the strip's
 * cells are drawn with, looking names up in the colour table. DayCellColorsFor serves the day
 * cells and WeekdayCellLooks the weekday row, whose textKind TextKindColor turns into a caption
 * colour.
 */
#include "core/bar_logic/cell_look.hpp"

namespace pebble {

ColorRef TextKindColor(DayState textKind) {
    switch (textKind) {
    case DayState::kSaturday: return Rgb(0, 0, 255);
    case DayState::kSunday: return Rgb(255, 0, 0);
    case DayState::kHoliday: return Rgb(255, 0, 255);
    case DayState::kWeekday: break;
    }
    // A weekday, and any value outside the four listed, is drawn black.
    return Rgb(0, 0, 0);
}

DayCellColors DayCellColorsFor(ColorTable& colors, const DayRecord* record) {
    DayCellColors out;
    if (record == nullptr) {
        // try_emplace adds kDefaultFace only when "normal" is absent and keeps an existing entry,
        // which is why the table is taken by non-const reference.
        auto [it, inserted] = colors.buttonColors.try_emplace("normal", kDefaultFace);
        out.back = it->second;
        out.text = colors.Find(ColorGroup::Font, "normal").value_or(kDefaultText);
        return out;
    }
    // With a record, a name the table lacks shows as kMissingColor, not as a default.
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
        // Whole dates are compared, so the same day number in another month is not highlighted.
        const bool isToday = DayOf(shown.month, d) == today.date;
        look.back = isToday ? todayFace : normal;
        look.plain = isToday;
        look.textKind = shown.StateOf(d);
    }
    return looks;
}

}  // namespace pebble
