#pragma once
// Date arithmetic of the schedule editor within its own year range (the years
// of its year list).
#include "core/calendar/date_info.hpp"

namespace pebble {

inline constexpr int kFirstEditorYear = 2004;
inline constexpr int kLastEditorYear = 2037;

struct EditorDay {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const EditorDay&) const = default;
};

enum class EditorMove { PreviousMonth, PreviousWeek, NextWeek, NextMonth };

// The date after a navigation button. `lengths` is the table as it stands
// before the move (its February belongs to the year being left). A move past
// the editor's range leaves the date as it was. A month move keeps the day
// number; the caller clamps it to the new month.
EditorDay MoveEditorDate(EditorDay from, EditorMove move, const MonthLengths& lengths);

// The date the editor can show for any date: inside the range it is the date
// itself, before it 1 January of the first year, after it 31 December of the
// last year. A day beyond its month is cut to the month's length.
EditorDay ClampToEditorRange(EditorDay date);

}  // namespace pebble
