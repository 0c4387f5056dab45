#pragma once
// The occurrences of an event within the bar's years: DTSTART, its RRULEs
// expanded up to caps, RDATEs, less EXDATEs and the instances other events
// of the file override.
#include <libical/ical.h>

#include <set>
#include <string>
#include <vector>

#include "core/calendar/clock.hpp"

namespace pebble::ical {

struct Occurrences {
    std::set<LocalTime> starts;      // within the bar's years, by local time
    int outside = 0;                 // occurrences outside the bar's years
    bool capped = false;             // the expansion ran past its caps
    std::vector<std::string> notes;  // what the expansion left out, one line each
};

// `overridden`: the RECURRENCE-IDs of the event given as events of their own.
Occurrences ExpandOccurrences(icalcomponent* ev, icaltimetype start, icalcomponent* calendar,
                              const std::set<LocalTime>& overridden);

}  // namespace pebble::ical
