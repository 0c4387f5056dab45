#pragma once
// An event's alarm as a time schedule's timer and minutes before, and back.
#include <libical/ical.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/data/month_schedule.hpp"

namespace pebble::ical {

// Timer and minutes before from the first alarm of `ev`, which starts at
// `start`; what cannot be carried is added to `notes`, one line each.
void ReadAlarm(icalcomponent* ev, icaltimetype start, icalcomponent* calendar, TimeSchedule& ts,
               std::vector<std::string>& notes);

// The trigger of an alarm `before` ahead of the start. libical counts it in
// int seconds: a lead longer than that holds is cut to the longest it holds.
icaltriggertype TriggerBefore(std::chrono::minutes before);

}  // namespace pebble::ical
