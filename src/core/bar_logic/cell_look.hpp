#pragma once
// How the strip's cells look, computed from the shown month, today and the
// colour table; the widgets only copy these values into their controls.
#include <array>

#include "core/calendar/date_info.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/color_table.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

inline constexpr ColorRef kDefaultFace = Rgb(192, 192, 192);
inline constexpr ColorRef kDefaultText = Rgb(0, 0, 0);

// Caption colour of a text kind: Saturday blue, Sunday red, holiday
// magenta, a weekday black.
ColorRef TextKindColor(DayState textKind);

struct DayCellColors {
    ColorRef back = kDefaultFace;
    ColorRef text = kDefaultText;
    bool customText = false;  // the caption is drawn again in `text`

    bool operator==(const DayCellColors&) const = default;
};

// Colours of a day cell with or without its record. A table without the
// background "normal" gets it back as the default face.
DayCellColors DayCellColorsFor(ColorTable& colors, const DayRecord* record);

struct WeekdayCellLook {
    ColorRef back = kDefaultFace;
    bool plain = false;  // today's cell: always raised, no marks
    DayState textKind = DayState::kWeekday;

    bool operator==(const WeekdayCellLook&) const = default;
};

// The 31 weekday cells of the shown month; only today's own date is
// highlighted, so a month other than today's shows no highlight.
std::array<WeekdayCellLook, 31> WeekdayCellLooks(const MonthCalendar& shown, const DateInfo& today,
                                                 const ColorTable& colors);

}  // namespace pebble
