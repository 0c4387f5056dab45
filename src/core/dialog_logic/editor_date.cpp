/*
 * Computes the schedule editor's navigation dates and pulls any date into its year range. Week
 * moves take month lengths from a caller-supplied table built by MonthLengthsOf and carry the
 * overflowing days into the neighbouring month. Moves past the first or last editor year return
 * the starting date.
 */
#include "core/dialog_logic/editor_date.hpp"

#include <algorithm>

namespace pebble {

namespace {
// Clamping keeps a bad month number inside the table rather than reading past it.
int LengthOf(const MonthLengths& lengths, int month) {
    return lengths[static_cast<std::size_t>(std::clamp(month, 1, 12))];
}
}  // namespace

MonthLengths MonthLengthsOf(std::chrono::year year) {
    MonthLengths lengths{};
    for (unsigned m = 1; m <= 12; ++m) lengths[m] = MonthLength(year / std::chrono::month{m});
    return lengths;
}

Date MoveEditorDate(const Date& from, EditorMove move, const MonthLengths& lengths) {
    using std::chrono::years;
    const int month = Number(from.month());
    const int day = Number(from.day());
    switch (move) {
    case EditorMove::NextMonth:
        if (month < 12) return from.year() / (month + 1) / day;
        if (from.year() < kLastEditorYear) return (from.year() + years{1}) / 1 / day;
        return from;
    case EditorMove::PreviousMonth:
        if (month > 1) return from.year() / (month - 1) / day;
        if (from.year() > kFirstEditorYear) return (from.year() - years{1}) / 12 / day;
        return from;
    case EditorMove::NextWeek:
        if (day + 7 <= LengthOf(lengths, month)) return from.year() / month / (day + 7);
        if (month == 12) {
            if (from.year() >= kLastEditorYear) return from;
            // December has 31 days every year, so 28 December plus 7 is 35 − 31 = 4 January.
            return (from.year() + years{1}) / 1 / (day + 7 - 31);
        }
        return from.year() / (month + 1) / (day + 7 - LengthOf(lengths, month));
    case EditorMove::PreviousWeek:
        if (day - 7 >= 1) return from.year() / month / (day - 7);
        if (month == 1) {
            if (from.year() <= kFirstEditorYear) return from;
            return (from.year() - years{1}) / 12 / (day - 7 + 31);
        }
        // Borrows the previous month's length: 3 March minus 7 is −4, plus 28 for a common-year
        // February gives 24 February.
        return from.year() / (month - 1) / (day - 7 + LengthOf(lengths, month - 1));
    }
    return from;
}

Date ClampToEditorRange(const Date& date) {
    if (date.year() < kFirstEditorYear) return kFirstEditorYear / 1 / 1;
    if (date.year() > kLastEditorYear) return kLastEditorYear / 12 / 31;
    const YearMonth month = date.year() / std::clamp(Number(date.month()), 1, 12);
    // Month and day are clamped separately, so 31 April becomes 30 April.
    return DayOf(month, std::clamp(Number(date.day()), 1, MonthLength(month)));
}

}  // namespace pebble
