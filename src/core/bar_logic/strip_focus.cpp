/*
 * Moves the keyboard focus through the strip's days in two steps: StepFocus picks the month and a
 * wanted day, and LandingDay settles it once the new month's length is known.
 */
#include "core/bar_logic/strip_focus.hpp"

namespace pebble {

FocusStep StepFocus(int day, int monthLength, FocusMove move) {
    switch (move) {
    case FocusMove::kBack:
        return day > 1 ? FocusStep{MonthStep::kShown, day - 1} : FocusStep{MonthStep::kPrevious, kLastDayOfMonth};
    case FocusMove::kForward:
        return day < monthLength ? FocusStep{MonthStep::kShown, day + 1} : FocusStep{MonthStep::kNext, 1};
    case FocusMove::kFirst: return {MonthStep::kShown, 1};
    case FocusMove::kLast: return {MonthStep::kShown, kLastDayOfMonth};
    case FocusMove::kMonthBack: return {MonthStep::kPrevious, day};
    case FocusMove::kMonthForward: return {MonthStep::kNext, day};
    }
    return {MonthStep::kShown, day};
}

int LandingDay(int wanted, int monthLength) {
    // Day 31 wanted in a 30-day month lands on 30.
    if (wanted == kLastDayOfMonth || wanted > monthLength) return monthLength;
    return wanted < 1 ? 1 : wanted;
}

}  // namespace pebble
