/*
 * Turns the VEVENTs of each VCALENDAR into ImportedEntry records of the ICalendarRead, adding a
 * note for each thing that cannot be carried. Calendar first collects, per UID, the RECURRENCE-IDs
 * given as events of their own, then hands each VEVENT to Event, which drops duplicates, cancelled
 * and start-less events, expands the occurrences with those overrides passed in, and passes them
 * to Timed or AllDay. label_ is set per event and prefixes every later note. A capped recurrence
 * sets out_.error and ends the read.
 */
#include "core/ical/ical_event_reader.hpp"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "core/calendar/month_calendar.hpp"
#include "core/ical/ical_alarm.hpp"
#include "core/ical/ical_handle.hpp"
#include "core/ical/ical_recurrence.hpp"
#include "core/ical/ical_time.hpp"
#include "core/ical/iso_date.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"

namespace pebble::ical {

namespace {

std::string DateText(const LocalTime& l) { return IsoDate(l.date); }

std::string ClockText(int hour, int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

std::string Uid(icalcomponent* ev) { return Text(icalcomponent_get_uid(ev)); }

}  // namespace

// The note names whichever event or component label_ was last set for.
void EventReader::Note(const std::string& what) { out_.notes.push_back(label_ + ": " + what); }

std::string EventReader::Carry(const std::string& utf8, const char* field) {
    // The converted text is returned even when characters are lost; the note only lists them, each
    // after a space.
    std::string sjis = Utf8ToSjis(utf8);
    if (const auto lacking = CharactersCp932Lacks(utf8); !lacking.empty()) {
        std::string list;
        for (const std::string& c : lacking) list += " " + c;
        Note(std::string(field) + " has characters outside CP932; they become ?:" + list);
    }
    return sjis;
}

void EventReader::CollectOverrides() {
    for (icalcomponent* ev = icalcomponent_get_first_component(calendar_, ICAL_VEVENT_COMPONENT); ev != nullptr;
         ev = icalcomponent_get_next_component(calendar_, ICAL_VEVENT_COMPONENT)) {
        icalproperty* rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
        if (rid == nullptr) continue;
        // This pass runs over the whole calendar before any event is read, so an override placed
        // after its master is still passed to ExpandOccurrences for that UID.
        overridden_[Text(icalcomponent_get_uid(ev))].insert(
            ToLocal(Zoned(icalproperty_get_recurrenceid(rid), rid, calendar_)));
    }
}

void EventReader::NoteUncarried(icalcomponent* ev, icalproperty_kind kind, const char* name) {
    icalproperty* p = icalcomponent_get_first_property(ev, kind);
    // A property present with an empty value is not reported.
    if (p != nullptr && !Text(icalproperty_get_value_as_string(p)).empty())
        Note(std::string(name) + " is not imported");
}

void EventReader::Event(icalcomponent* ev) {
    const icaltimetype start = icalcomponent_get_dtstart(ev);
    const std::string summary = Text(icalcomponent_get_summary(ev));
    // The label first holds only the quoted summary, so the note for a missing start carries no
    // date.
    label_ = "\"" + summary + "\"";
    if (icaltime_is_null_time(start)) {
        Note("no DTSTART; not imported");
        return;
    }
    label_ = DateText(ToLocal(start)) + " " + label_;
    icalproperty* rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
    const std::string uid = Text(icalcomponent_get_uid(ev));
    // The key pairs the UID with the RECURRENCE-ID text, so a master and its overrides share a UID
    // without clashing, while the same pair again, in this or an earlier VCALENDAR of the same
    // reader, is skipped; an event without UID is never treated as a duplicate.
    if (!uid.empty() && !seen_.emplace(uid, rid ? Text(icalproperty_get_value_as_string(rid)) : "").second) {
        Note("the same UID again; not imported twice");
        return;
    }
    if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) {
        Note("cancelled; not imported");
        return;
    }
    icalproperty* dtstart = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    // Date-only starts are left out of this note, since they carry no time of day to shift.
    if (IsFloating(start) && !start.is_date && icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER))
        Note("unknown time zone; taken as local time");
    icaltimetype end = icalcomponent_get_dtend(ev);
    // Without DTEND an all-day event lasts one day (86400 seconds) and a timed event has zero
    // length.
    if (icaltime_is_null_time(end)) end = start.is_date ? Shifted(start, 86400) : start;
    const long long length = static_cast<long long>(Seconds(end)) - Seconds(start);

    const auto over = overridden_.find(uid);
    const Occurrences occurrences =
        ExpandOccurrences(ev, start, calendar_, over != overridden_.end() ? over->second : std::set<LocalTime>{});
    for (const std::string& note : occurrences.notes) Note(note);
    // Too many occurrences is an error for the whole file rather than a note: Calendar stops once
    // the error is set.
    if (occurrences.capped) {
        out_.error = label_ + ": the recurrence gives more than " + std::to_string(kMaxOccurrences) +
                     " occurrences in the years " + std::to_string(Number(kFirstNavigableYear)) + "-" +
                     std::to_string(Number(kLastNavigableYear));
        return;
    }
    if (occurrences.outside > 0)
        Note(std::to_string(occurrences.outside) + " occurrence(s) outside the years " +
             std::to_string(Number(kFirstNavigableYear)) + "-" + std::to_string(Number(kLastNavigableYear)) +
             "; not imported");
    if (start.is_date) AllDay(ev, summary, length, occurrences.starts);
    else Timed(ev, start, summary, length, occurrences.starts);
}

void EventReader::Timed(icalcomponent* ev, icaltimetype start, const std::string& summary, long long length,
                        const std::set<LocalTime>& starts) {
    if (length > 86400) {
        Note("longer than a day; not imported");
        return;
    }
    TimeSchedule ts;
    ts.message = Carry(summary, "SUMMARY");
    std::string categories;
    // Several CATEGORIES properties are joined with commas into the single attribute text.
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(ev, ICAL_CATEGORIES_PROPERTY))
        categories += (categories.empty() ? "" : ",") + Text(icalproperty_get_categories(p));
    ts.attribute = Carry(categories, "CATEGORIES");
    std::vector<std::string> alarmNotes;
    ReadAlarm(ev, start, calendar_, ts, alarmNotes);
    for (const std::string& note : alarmNotes) Note(note);
    NoteUncarried(ev, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
    NoteUncarried(ev, ICAL_LOCATION_PROPERTY, "LOCATION");
    if (start.second != 0) Note("seconds are dropped");
    // A negative length, from an end before the start, is taken as zero, so the end equals the
    // start.
    const int lengthSeconds = static_cast<int>(std::max(0LL, length));
    for (const LocalTime& s : starts) {
        icaltimetype first = icaltime_null_time();
        first.year = Number(s.date.year());
        first.month = Number(s.date.month());
        first.day = Number(s.date.day());
        std::tie(first.hour, first.minute, first.second) = std::tie(s.hour, s.minute, s.second);
        const LocalTime e = ToLocal(Shifted(first, lengthSeconds));  // wall clock + length: floating arithmetic
        // Every occurrence gets a copy of the same schedule; only its start and end texts differ,
        // and seconds are dropped, so 09:30:45 gives "09:30".
        ImportedEntry entry{s.date, ts, {}, {}, {}, label_, Uid(ev), icalcomponent_get_sequence(ev)};
        entry.schedule->start = ClockText(s.hour, s.minute);
        // The end is the wall-clock time after the length: a 23:00 start lasting 7200 seconds
        // gives "01:00", stored on the start's day.
        entry.schedule->end = ClockText(e.hour, e.minute);
        out_.entries.push_back(std::move(entry));
    }
}

void EventReader::AllDay(icalcomponent* ev, const std::string& summary, long long length,
                         const std::set<LocalTime>& starts) {
    // An event carrying either X property written on export is read back as a day record: its
    // description becomes the memo with CR LF breaks, and both names come back.
    const bool ours = HasX(ev, kButtonNameProp) || HasX(ev, kFontNameProp);
    std::string memo;
    if (ours) {
        memo = LfToCrLf(Carry(Text(icalcomponent_get_description(ev)), "DESCRIPTION"));
    } else {
        // A foreign event's summary becomes one memo line: each LF turns into a space and each CR
        // is dropped.
        std::string line = summary;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::erase(line, '\r');
        memo = Carry(line, "SUMMARY");
        NoteUncarried(ev, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
        NoteUncarried(ev, ICAL_LOCATION_PROPERTY, "LOCATION");
    }
    if (icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT) != nullptr)
        Note("the alarm of an all-day event is not imported");
    // The length counts whole days, at least one: 172800 seconds give 2 days, 3600 seconds give 1.
    long long days = std::max(1LL, length / 86400);
    if (days > 366) {
        Note("longer than a year; only its first 366 days are imported");
        days = 366;
    }
    for (const LocalTime& s : starts) {
        for (int k = 0; k < days; ++k) {
            icaltimetype d = icaltime_null_date();
            d.year = Number(s.date.year());
            d.month = Number(s.date.month());
            // Adding k to the day and normalizing carries across month ends: January 31 plus 1
            // becomes February 1.
            d.day = Number(s.date.day()) + k;
            d = icaltime_normalize(d);
            if (!InBarYears(std::chrono::year{d.year})) continue;
            ImportedEntry entry{DateOf(d), std::nullopt, memo, {}, {}, label_, Uid(ev), icalcomponent_get_sequence(ev)};
            if (ours) {
                entry.buttonName = Carry(XValue(ev, kButtonNameProp), kButtonNameProp);
                entry.fontName = Carry(XValue(ev, kFontNameProp), kFontNameProp);
            }
            out_.entries.push_back(std::move(entry));
        }
    }
}

void EventReader::Calendar(icalcomponent* cal) {
    calendar_ = cal;
    CollectOverrides();
    for (icalcomponent* c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c != nullptr;
         c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
        const icalcomponent_kind kind = icalcomponent_isa(c);
        if (kind == ICAL_VEVENT_COMPONENT) {
            Event(c);
            // An error ends the read at once; entries collected before it stay in the result.
            if (!out_.error.empty()) return;
        } else if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
            label_ = "\"" + Text(icalcomponent_get_summary(c)) + "\"";
            Note(std::string(icalcomponent_kind_to_string(kind)) + " is not imported");
        }
    }
}

}  // namespace pebble::ical
