#include "core/dialog_logic/editor_date.hpp"

#include <algorithm>

#include "core/calendar/date_info.hpp"

namespace pebble {

namespace {
int LengthOf(const MonthLengths& lengths, int month) {
    return lengths[static_cast<std::size_t>(std::clamp(month, 1, 12))];
}
}  // namespace

EditorDay MoveEditorDate(EditorDay from, EditorMove move, const MonthLengths& lengths) {
    EditorDay to = from;
    switch (move) {
    case EditorMove::NextMonth:
        if (from.month < 12) {
            to.month = from.month + 1;
        } else if (from.year < kLastEditorYear) {
            to.year = from.year + 1;
            to.month = 1;
        }
        break;
    case EditorMove::PreviousMonth:
        if (from.month > 1) {
            to.month = from.month - 1;
        } else if (from.year > kFirstEditorYear) {
            to.year = from.year - 1;
            to.month = 12;
        }
        break;
    case EditorMove::NextWeek:
        to.day = from.day + 7;
        if (to.day <= LengthOf(lengths, from.month)) break;
        if (from.month == 12) {
            if (from.year >= kLastEditorYear) return from;
            to.year = from.year + 1;
            to.month = 1;
            to.day = from.day + 7 - 31;
        } else {
            to.month = from.month + 1;
            to.day = from.day + 7 - LengthOf(lengths, from.month);
        }
        break;
    case EditorMove::PreviousWeek:
        to.day = from.day - 7;
        if (to.day >= 1) break;
        if (from.month == 1) {
            if (from.year <= kFirstEditorYear) return from;
            to.year = from.year - 1;
            to.month = 12;
            to.day = from.day - 7 + 31;
        } else {
            to.month = from.month - 1;
            to.day = from.day - 7 + LengthOf(lengths, from.month - 1);
        }
        break;
    }
    return to;
}

EditorDay ClampToEditorRange(EditorDay date) {
    if (date.year < kFirstEditorYear) return {kFirstEditorYear, 1, 1};
    if (date.year > kLastEditorYear) return {kLastEditorYear, 12, 31};
    date.month = std::clamp(date.month, 1, 12);
    date.day = std::clamp(date.day, 1, MonthLength(date.year, date.month));
    return date;
}

}  // namespace pebble
