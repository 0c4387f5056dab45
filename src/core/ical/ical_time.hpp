#pragma once
// The times of an iCalendar file as the bar's local wall clock: a zoned
// time converted, a floating time (or a date) taken as it is.
#include <libical/ical.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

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

// Since midnight, of a month file's "hh:mm" (full-width digits read as
// digits); none for anything else.
std::optional<std::chrono::minutes> ClockMinutes(const std::string& sjis);

// Floating local time, no TZID and no Z: another calendar shows it at the
// same wall-clock time. `since` midnight of `date`; a day or more is on a
// later day.
icaltimetype FloatingTime(const Date& date, std::chrono::minutes since);

}  // namespace pebble::ical
