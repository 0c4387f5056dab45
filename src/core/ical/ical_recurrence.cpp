/*
 * Collects an event's occurrence starts as local wall-clock times: DTSTART, then each RRULE
 * expanded by libical's iterator, then RDATEs, minus EXDATEs and overridden instances. Starts
 * outside the bar's years are only counted in `outside`. Going past the step or occurrence caps
 * sets `capped` and returns at once, before the RDATE, EXDATE and override handling.
 */
#include "core/ical/ical_recurrence.hpp"

#include "core/calendar/month_calendar.hpp"
#include "core/ical/ical_import.hpp"
#include "core/ical/ical_time.hpp"

namespace pebble::ical {

Occurrences ExpandOccurrences(icalcomponent* ev, icaltimetype start, icalcomponent* calendar,
                              const std::set<LocalTime>& overridden) {
    Occurrences out;
    const auto add = [&](const LocalTime& l) {
        if (InBarYears(l.date.year())) out.starts.insert(l);
        else ++out.outside;
    };
    add(ToLocal(start));
    bool beyond = false;
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
        // Each RRULE gets its own iterator from DTSTART; when no iterator can be made, that rule
        // adds nothing and a note says so.
        icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
        if (it == nullptr) {
            out.notes.emplace_back("RRULE cannot be expanded; only the first occurrence is imported");
            continue;
        }
        int steps = 0;
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
            // With last navigable year Y, an occurrence in Y+1 is still added (and counted in
            // `outside`), while the first one in Y+2 ends this rule and brings a note.
            if (std::chrono::year{t.year} > kLastNavigableYear + std::chrono::years{1}) {
                beyond = true;
                break;
            }
            add(ToLocal(t));
            // `steps` counts this rule's iterations, while the set size covers the starts of every
            // rule so far; either cap ends the whole expansion.
            if (++steps > kMaxRecurrenceSteps || out.starts.size() > static_cast<std::size_t>(kMaxOccurrences)) {
                out.capped = true;
                break;
            }
        }
        icalrecur_iterator_free(it);
        if (out.capped) return out;
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        // An RDATE given as a PERIOD adds its start.
        const icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
        add(ToLocal(Zoned(t, p, calendar)));
    }
    for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype t = icalproperty_get_exdate(p);
        const LocalTime x = ToLocal(Zoned(t, p, calendar));
        // A DATE-valued EXDATE removes every start on that day; a DATE-TIME one removes only the
        // exact local time.
        std::erase_if(out.starts, [&](const LocalTime& s) { return t.is_date ? s.date == x.date : s == x; });
    }
    // Overridden instances are removed by exact local start.
    for (const LocalTime& l : overridden) out.starts.erase(l);
    if (beyond)
        out.notes.push_back("repeats beyond " + std::to_string(Number(kLastNavigableYear)) +
                            "; later occurrences are not imported");
    return out;
}

}  // namespace pebble::ical
