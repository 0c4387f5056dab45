#pragma once
// A day as the month file spells it: what a save writes and a merge compares.
#include <string>

#include "core/calendar/date.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

std::string TwoDigits(int n);

// The stored spelling of a number attribute: as the file had it, if it was
// not the program's own.
std::string Spelt(const std::string& kept, int number);
std::string TimerText(const TimeSchedule& ts);
std::string BeforeText(const TimeSchedule& ts);

// The record a day without one is stored as, and reads back as.
DayRecord DefaultDay(const Date& date, const HolidayCalendar& holidays);

}  // namespace pebble
