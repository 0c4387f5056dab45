#pragma once
// An event's alarm as a time schedule's timer and minutes before.
#include <libical/ical.h>

#include <string>
#include <vector>

#include "core/data/month_schedule.hpp"

namespace pebble::ical {

// Timer and minutes before from the first alarm of `ev`, which starts at
// `start`; what cannot be carried is added to `notes`, one line each.
void ReadAlarm(icalcomponent* ev, icaltimetype start, icalcomponent* calendar, TimeSchedule& ts,
               std::vector<std::string>& notes);

}  // namespace pebble::ical
