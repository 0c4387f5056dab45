#pragma once
// Japanese public holidays. The default rule set is the law as it stands;
// the law as it stood in 2003-2006, applied to every year alike, is the other
// choice. The month form and the per-date form give the same answer for
// every date.
#include "core/calendar/date_info.hpp"
#include "core/calendar/month_calendar.hpp"

namespace pebble {

enum class HolidayLaw : int {
    Fixed = 0,    // the 2003-2006 rules for every year
    Current = 1,  // the law as it stands, with its history
};

// The rule set that MarkHolidays and IsHoliday follow (process-wide; Current
// unless the settings choose otherwise).
void SetHolidayLaw(HolidayLaw law);
HolidayLaw ActiveHolidayLaw();

enum Equinox : int { kVernal = 0, kAutumnal = 1 };

// Day of March (vernal) or September (autumnal).
int EquinoxDay(int year, Equinox which);

// Sets DayState 3 for the holidays of the calendar's month; the weekday
// states must already be in place.
void MarkHolidays(MonthCalendar& cal);

// True when the date would have state 3 in its month.
bool IsHoliday(int year, int month, int day);
inline int IsHoliday(const DateInfo& date) { return IsHoliday(date.year, date.month, date.day) ? 1 : 0; }

// The fixed rule set alone, whatever law is active.
void MarkHolidaysFixed(MonthCalendar& cal);
bool IsHolidayFixed(int year, int month, int day);
// Every day off of the fixed rule set, a holiday on a Sunday included.
bool IsDayOffFixed(int year, int month, int day);

}  // namespace pebble
