#pragma once
// One item of a calendar collection (one resource, one UID) as iCalendar
// text: a new one of ours written as export writes it, or the server's own
// with only what the month files hold changed.
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/holidays.hpp"
#include "core/ical/ical_import.hpp"

namespace pebble {

struct ItemText {
    std::string uid;
    std::string text;  // empty when the entry cannot be written (not a time hh:mm)
};

// `uid` empty: the UID export gives the entry.
ItemText NewItemText(const ImportedEntry& entry, const std::string& uid, std::time_t stamp,
                     const HolidayCalendar& holidays);

// The server's item with its first event's time, summary, categories and
// first alarm (or, all day, its day and memo) set from `entry`, SEQUENCE
// raised and DTSTAMP renewed; location, description of a timed event,
// attendees and every property we do not map stay as they were, and so does
// a text whose Shift_JIS form is ours (it may hold characters Shift_JIS
// lacks, which read here as "?"). None when the text holds no such event.
std::optional<std::string> RewriteItem(const std::string& serverText, const ImportedEntry& entry, std::time_t stamp);

// A memo, or a schedule whose start and end are times hh:mm: what an item
// can be written from.
bool HasClockTimes(const ImportedEntry& entry);

// True when `entry` changes a text of the server's item that holds
// characters Shift_JIS lacks: sending it would lose them.
bool EditLosesCharacters(const std::string& serverText, const ImportedEntry& entry);

// A recurring event's changes here as its exceptions: each occurrence of
// `previous` no longer in `now` becomes an override (RECURRENCE-ID) when a
// schedule of `now` stands on its day in its place, else an EXDATE; an
// override already there is changed or dropped. Never a detached copy.
std::optional<std::string> RewriteSeries(const std::string& serverText, const std::vector<ImportedEntry>& previous,
                                         const std::vector<ImportedEntry>& now, std::time_t stamp);

}  // namespace pebble
