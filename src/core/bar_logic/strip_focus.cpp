#include "core/bar_logic/strip_focus.hpp"

namespace pebble {

FocusStep StepFocus(int day, int monthLength, FocusMove move) {
    switch (move) {
    case FocusMove::kBack:
        return day > 1 ? FocusStep{kShownMonth, day - 1} : FocusStep{kPreviousMonth, kLastDayOfMonth};
    case FocusMove::kForward: return day < monthLength ? FocusStep{kShownMonth, day + 1} : FocusStep{kNextMonth, 1};
    case FocusMove::kFirst: return {kShownMonth, 1};
    case FocusMove::kLast: return {kShownMonth, kLastDayOfMonth};
    case FocusMove::kMonthBack: return {kPreviousMonth, day};
    case FocusMove::kMonthForward: return {kNextMonth, day};
    }
    return {kShownMonth, day};
}

int LandingDay(int wanted, int monthLength) {
    if (wanted == kLastDayOfMonth || wanted > monthLength) return monthLength;
    return wanted < 1 ? 1 : wanted;
}

}  // namespace pebble
