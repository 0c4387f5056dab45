#pragma once
// Date arithmetic of the schedule editor within its own year range (the years
// of its year list).
#include <array>

#include "core/calendar/date.hpp"

namespace pebble {

inline constexpr std::chrono::year kFirstEditorYear{2004};
inline constexpr std::chrono::year kLastEditorYear{2037};

// Days of each month of one year, indexed by month 1..12 (index 0 is unused).
// The editor keeps the table of the year it last set up.
using MonthLengths = std::array<int, 13>;
MonthLengths MonthLengthsOf(std::chrono::year year);

enum class EditorMove { PreviousMonth, PreviousWeek, NextWeek, NextMonth };

// The date after a navigation button. `lengths` is the table as it stands
// before the move (its February belongs to the year being left). A move past
// the editor's range leaves the date as it was. A month move keeps the day
// number; the caller clamps it to the new month.
Date MoveEditorDate(const Date& from, EditorMove move, const MonthLengths& lengths);

// The date the editor can show for any date: inside the range it is the date
// itself, before it 1 January of the first year, after it 31 December of the
// last year. A day beyond its month is cut to the month's length.
Date ClampToEditorRange(const Date& date);

}  // namespace pebble
