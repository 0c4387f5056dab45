#pragma once
// Where the keyboard's day goes in the strip: along the month, to its ends,
// and over into the next or previous month.
#include "core/calendar/month_calendar.hpp"

namespace pebble {

enum class FocusMove { kBack, kForward, kFirst, kLast, kMonthBack, kMonthForward };

inline constexpr int kLastDayOfMonth = 0;

struct FocusStep {
    MonthStep monthStep = MonthStep::kShown;  // kShown when the month stays
    int day = 1;                              // in the month shown after the step; kLastDayOfMonth for its last

    bool operator==(const FocusStep&) const = default;
};

// From day `day` of a month of `monthLength` days.
FocusStep StepFocus(int day, int monthLength, FocusMove move);

// The day the focus lands on in a month of `monthLength` days: the last for
// kLastDayOfMonth or a day the month does not have.
int LandingDay(int wanted, int monthLength);

}  // namespace pebble
