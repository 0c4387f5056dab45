#pragma once
// The events of an iCalendar's VCALENDARs as entries of the month files:
// timed events as time schedules, all-day events as memo lines.
#include <libical/ical.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/calendar/clock.hpp"
#include "core/ical/ical_import.hpp"

namespace pebble::ical {

// One reader for all the VCALENDARs of a file, so that a UID is read once
// across them.
class EventReader {
public:
    explicit EventReader(ICalendarRead& out) : out_(out) {}

    // Reads the events of `cal` into the entries and notes; stops at the
    // first error.
    void Calendar(icalcomponent* cal);

private:
    void Note(const std::string& what);
    std::string Carry(const std::string& utf8, const char* field);
    void CollectOverrides();
    void NoteUncarried(icalcomponent* ev, icalproperty_kind kind, const char* name);
    void Event(icalcomponent* ev);
    void Timed(icalcomponent* ev, icaltimetype start, const std::string& summary, long long length,
               const std::set<LocalTime>& starts);
    void AllDay(icalcomponent* ev, const std::string& summary, long long length, const std::set<LocalTime>& starts);

    ICalendarRead& out_;
    icalcomponent* calendar_ = nullptr;
    std::map<std::string, std::set<LocalTime>> overridden_;  // UID -> RECURRENCE-IDs given as events of their own
    std::set<std::pair<std::string, std::string>> seen_;     // UID and RECURRENCE-ID of the events read
    std::string label_;
};

}  // namespace pebble::ical
