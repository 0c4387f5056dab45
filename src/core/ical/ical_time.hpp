#pragma once
// The times of an iCalendar file as the bar's local wall clock: a zoned
// time converted, a floating time (or a date) taken as it is.
#include <libical/ical.h>

#include <ctime>

#include "core/calendar/clock.hpp"
#include "core/calendar/date.hpp"

namespace pebble::ical {

bool InBarYears(std::chrono::year year);

Date DateOf(const icaltimetype& t);

bool IsFloating(const icaltimetype& t);

// Seconds on one line for times of one kind: a zoned time's instant, a
// floating time's wall clock read as UTC.
std::time_t Seconds(const icaltimetype& t);

// Wall-clock time here: a zoned time is converted, a floating one is taken as it is.
LocalTime ToLocal(const icaltimetype& t);

icaltimetype Shifted(icaltimetype t, int seconds);

// The time of a DATE-TIME property in the zone its TZID names, looked up in
// the file's VTIMEZONEs and then in the system's zone data.
icaltimetype Zoned(icaltimetype t, icalproperty* p, icalcomponent* calendar);

}  // namespace pebble::ical
