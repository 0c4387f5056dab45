/*
 * Builds and edits single calendar items as iCalendar text through libical. NewItemText writes a
 * new item by exporting a one-day month and parsing the result again. RewriteItem changes only the
 * first non-override event of the server's text from one entry and renumbers it. RewriteSeries
 * turns the differences between two lists of occurrences into overrides and EXDATEs on a recurring
 * event. New times keep the server's way of holding them (floating, UTC or TZID) through TimeKind,
 * and a server text is replaced only when its Shift_JIS form differs from ours;
 * EditLosesCharacters checks those same texts in advance.
 */
#include "core/ical/ical_item.hpp"

#include <algorithm>
#include <cstdio>
#include <span>

#include "core/ical/uid_ledger.hpp"

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_alarm.hpp"
#include "core/ical/ical_export.hpp"
#include "core/ical/ical_handle.hpp"
#include "core/ical/ical_time.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"

namespace pebble {

namespace {

// The master of a series: the first VEVENT with no RECURRENCE-ID, so an override listed before it
// is passed over. The result is null when every event is an override.
icalcomponent* FirstEvent(icalcomponent* calendar) {
    for (icalcomponent* ev = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); ev != nullptr;
         ev = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) == nullptr) return ev;
    return nullptr;
}

// Takes the first match again after each removal instead of walking on. libical does not free a
// removed property, so each one is freed here.
void RemoveAll(icalcomponent* c, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

// Sets the value of the first X property called `name`, or adds one when there is none, so
// repeated rewrites never stack copies.
void SetX(icalcomponent* c, const char* name, const std::string& value) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (std::string(icalproperty_get_x_name(p)) == name) {
            icalproperty_set_x(p, value.c_str());
            return;
        }
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

// How a DATE-TIME property holds its time: floating, UTC, or the wall clock
// of the zone its TZID names (kept even when we do not know the zone, whose
// times are then read as local).
struct TimeKind {
    bool utc = false;
    std::string tzid;
    icaltimezone* zone = nullptr;
};

// Zones are looked up in this order: a VTIMEZONE of the top-level component, then libical's
// built-in zone by location, then by TZID text. A TZID that none of these know leaves `zone` null
// but `tzid` set.
TimeKind KindOf(icalproperty* p) {
    TimeKind k;
    if (p == nullptr) return k;
    const icaltimetype v = icalvalue_get_datetime(icalproperty_get_value(p));
    if (icaltime_is_utc(v)) {
        k.utc = true;
        return k;
    }
    icalparameter* tz = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (tz == nullptr) return k;
    k.tzid = icalparameter_get_tzid(tz);
    // VTIMEZONEs sit in the calendar, not in the event, so the walk climbs to the topmost parent.
    icalcomponent* root = icalproperty_get_parent(p);
    while (root != nullptr && icalcomponent_get_parent(root) != nullptr) root = icalcomponent_get_parent(root);
    if (root != nullptr) k.zone = icalcomponent_get_timezone(root, k.tzid.c_str());
    if (k.zone == nullptr) k.zone = icaltimezone_get_builtin_timezone(k.tzid.c_str());
    if (k.zone == nullptr) k.zone = icaltimezone_get_builtin_timezone_from_tzid(k.tzid.c_str());
    return k;
}

// Reads the fields as the process's local time; tm_isdst -1 lets mktime decide daylight saving.
// Seconds stay zero.
std::time_t FromLocal(const icaltimetype& local) {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// A new property of `kind` for the local wall-clock time `local`, held the way `k` says.
icalproperty* TimeProperty(icalproperty_kind kind, const icaltimetype& local, const TimeKind& k) {
    // Floating times, and TZIDs of unknown zones, keep the wall clock as given. Otherwise the
    // local time goes through time_t: with local time at UTC+9, 10:00 becomes 01:00Z for a UTC
    // property.
    icaltimetype v = local;
    if (k.utc) {
        v = icaltime_from_timet_with_zone(FromLocal(local), 0, icaltimezone_get_utc_timezone());
    } else if (k.zone != nullptr) {
        v = icaltime_from_timet_with_zone(FromLocal(local), 0, k.zone);
        v.zone = nullptr;  // the zone's wall clock, named by the TZID parameter
    }
    icalproperty* p = icalproperty_new(kind);
    icalproperty_set_value(p, icalvalue_new_datetime(v));
    if (!k.tzid.empty()) icalproperty_add_parameter(p, icalparameter_new_tzid(k.tzid.c_str()));
    return p;
}

// The wall-clock time here of a DATE-TIME property.
std::tm LocalOf(icalproperty* p) {
    // The inverse of TimeProperty: floating values and TZIDs of unknown zones are taken as they
    // stand, and the rest go through time_t into the process's local time.
    const TimeKind k = KindOf(p);
    const icaltimetype v = icalvalue_get_datetime(icalproperty_get_value(p));
    std::tm tm{};
    if (!k.utc && k.zone == nullptr) {
        tm.tm_year = v.year - 1900;
        tm.tm_mon = v.month - 1;
        tm.tm_mday = v.day;
        tm.tm_hour = v.hour;
        tm.tm_min = v.minute;
        return tm;
    }
    const std::time_t s = icaltime_as_timet_with_zone(v, k.utc ? icaltimezone_get_utc_timezone() : k.zone);
    localtime_r(&s, &tm);
    return tm;
}

// The new property replaces every property of its kind, and `ev` takes ownership of `with`.
void Replace(icalcomponent* ev, icalproperty_kind kind, icalproperty* with) {
    RemoveAll(ev, kind);
    icalcomponent_add_property(ev, with);
}

// Since midnight; midnight for a time that does not read, which sync never
// sends (HasClockTimes).
std::chrono::minutes Since(const std::string& hhmm) {
    return ical::ClockMinutes(hhmm).value_or(std::chrono::minutes{0});
}

// Precondition: e.schedule is set.
icaltimetype StartOf(const ImportedEntry& e) { return ical::FloatingTime(e.date, Since(e.schedule->start)); }

// A server text reads here with "?" for each character Shift_JIS lacks:
// while ours is only its Shift_JIS form, the server's stays as it is.
bool SameAsServers(const char* server, const std::string& sjis) {
    // A null server text compares as empty, so an empty text of ours matches a missing property.
    return Utf8ToSjis(server != nullptr ? server : "") == sjis;
}

// The server's text changed here although it holds characters Shift_JIS lacks.
bool Loses(const char* server, const std::string& sjis) {
    // Both conditions must hold: the Shift_JIS forms differ, so the text would be rewritten, and
    // the server's text holds characters CP932 lacks, which the rewrite would drop.
    return !SameAsServers(server, sjis) && !CharactersCp932Lacks(server != nullptr ? server : "").empty();
}

const char* Categories(icalcomponent* ev) {
    icalproperty* p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY);
    return p != nullptr ? icalproperty_get_categories(p) : nullptr;
}

// The memo is still Shift_JIS, now with LF lines, which is the form compared against server texts.
std::string MemoSjis(const ImportedEntry& e) { return CrLfToLf(e.memo); }

void SetTimed(icalcomponent* ev, const ImportedEntry& e) {
    const TimeSchedule& ts = *e.schedule;
    const std::chrono::minutes start = Since(ts.start);
    std::chrono::minutes end = Since(ts.end);
    // An end before the start runs into the next day: 23:00 to 01:00 gives 1380 and 1500 minutes.
    if (end < start) end += std::chrono::days{1};
    // The kind must be read before Replace frees the old DTSTART. DTEND then follows DTSTART's
    // kind, not its own old kind.
    const TimeKind kind = KindOf(icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY));
    Replace(ev, ICAL_DTSTART_PROPERTY, TimeProperty(ICAL_DTSTART_PROPERTY, ical::FloatingTime(e.date, start), kind));
    // DTEND and DURATION may not both stand, so any DURATION goes before DTEND is set.
    RemoveAll(ev, ICAL_DURATION_PROPERTY);
    Replace(ev, ICAL_DTEND_PROPERTY, TimeProperty(ICAL_DTEND_PROPERTY, ical::FloatingTime(e.date, end), kind));
    // A summary is rewritten only when its Shift_JIS form changed, and an empty message removes
    // it.
    if (!SameAsServers(icalcomponent_get_summary(ev), ts.message)) {
        RemoveAll(ev, ICAL_SUMMARY_PROPERTY);
        if (!ts.message.empty()) icalcomponent_set_summary(ev, SjisToUtf8(ts.message).c_str());
    }
    if (!SameAsServers(Categories(ev), ts.attribute)) {
        RemoveAll(ev, ICAL_CATEGORIES_PROPERTY);
        if (!ts.attribute.empty())
            icalcomponent_add_property(ev, icalproperty_new_categories(SjisToUtf8(ts.attribute).c_str()));
    }
    // Only the first VALARM is looked at; any further alarms stay as they are.
    icalcomponent* alarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT);
    if (!ts.notify && alarm != nullptr) {
        icalcomponent_remove_component(ev, alarm);
        icalcomponent_free(alarm);
    } else if (ts.notify) {
        // A new alarm is a display alarm described by the message, or by a fixed text when there
        // is none. An existing alarm keeps its action and description, and only its TRIGGER is
        // replaced.
        if (alarm == nullptr) {
            alarm = icalcomponent_new_valarm();
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(
                alarm,
                icalproperty_new_description(ts.message.empty() ? "アラーム通知" : SjisToUtf8(ts.message).c_str()));
            icalcomponent_add_component(ev, alarm);
        }
        RemoveAll(alarm, ICAL_TRIGGER_PROPERTY);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(ical::TriggerBefore(ts.before)));
    }
}

void SetAllDay(icalcomponent* ev, const ImportedEntry& e) {
    // All-day events use DATE values, with DTEND the following day as an exclusive end.
    // icaltime_adjust carries over month and year ends, so 31 December ends on 1 January.
    icaltimetype d = icaltime_null_date();
    d.year = Number(e.date.year());
    d.month = Number(e.date.month());
    d.day = Number(e.date.day());
    icalcomponent_set_dtstart(ev, d);
    RemoveAll(ev, ICAL_DURATION_PROPERTY);
    icaltime_adjust(&d, 1, 0, 0, 0);
    icalcomponent_set_dtend(ev, d);
    const std::string memo = SjisToUtf8(CrLfToLf(e.memo));
    // The description and the button and font names are touched only when the entry carries both
    // names; otherwise the server's description stays.
    const bool ours = e.buttonName && e.fontName;
    if (ours && !SameAsServers(icalcomponent_get_description(ev), MemoSjis(e))) {
        RemoveAll(ev, ICAL_DESCRIPTION_PROPERTY);
        if (!memo.empty()) icalcomponent_set_description(ev, memo.c_str());
    }
    if (ours) {
        SetX(ev, ical::kButtonNameProp, SjisToUtf8(*e.buttonName));
        SetX(ev, ical::kFontNameProp, SjisToUtf8(*e.fontName));
    }
    // The summary is the memo's first line. It is handled last because an unchanged summary
    // returns early.
    const std::string summary = memo.substr(0, memo.find('\n'));
    if (SameAsServers(icalcomponent_get_summary(ev), Utf8ToSjis(summary))) return;
    RemoveAll(ev, ICAL_SUMMARY_PROPERTY);
    if (!summary.empty()) icalcomponent_set_summary(ev, summary.c_str());
}

bool StartsAt(icalproperty* p, const ImportedEntry& e) {
    // Matches a DTSTART against an entry by local date and zero-padded hh:mm start, ignoring
    // seconds. The entry must have a schedule.
    const std::tm tm = LocalOf(p);
    char start[8];
    std::snprintf(start, sizeof start, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday == e.date && e.schedule->start == start;
}

// The entries of `from` that `taken` does not hold, each entry matched once.
struct Difference {
    std::span<const ImportedEntry> from;
    std::span<const ImportedEntry> taken;
};

// A multiset difference: each entry of `taken` strikes at most one SameEntry match from a copy of
// `from`. If `from` holds A, A, B and `taken` holds A, then A and B remain.
std::vector<ImportedEntry> Without(Difference difference) {
    std::vector<ImportedEntry> list(difference.from.begin(), difference.from.end());
    for (const ImportedEntry& o : difference.taken)
        if (const auto it =
                std::find_if(list.begin(), list.end(), [&](const ImportedEntry& e) { return SameEntry(e, o); });
            it != list.end())
            list.erase(it);
    return list;
}

}  // namespace

std::optional<std::string> RewriteSeries(const std::string& serverText, const std::vector<ImportedEntry>& previous,
                                         const std::vector<ImportedEntry>& now, std::time_t stamp) {
    ical::Component calendar(icalparser_parse_string(serverText.c_str()));
    icalcomponent* master = calendar ? FirstEvent(calendar.get()) : nullptr;
    if (master == nullptr) return std::nullopt;
    // New RECURRENCE-IDs and override starts follow the kind of the master's DTSTART.
    const TimeKind kind = KindOf(icalcomponent_get_first_property(master, ICAL_DTSTART_PROPERTY));
    const std::string uid = icalcomponent_get_uid(master) != nullptr ? icalcomponent_get_uid(master) : "";
    // `added` holds what `now` has beyond `previous`; each gone occurrence may claim one of these
    // entries on its own day.
    std::vector<ImportedEntry> added = Without({.from = now, .taken = previous});
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const ImportedEntry& gone : Without({.from = previous, .taken = now})) {
        // The first added entry on the same day counts as the gone occurrence, moved. A 09:00 in
        // `previous` and a 10:00 in `now` on one day give an override for the 09:00 occurrence
        // that starts at 10:00.
        const auto moved =
            std::find_if(added.begin(), added.end(), [&](const ImportedEntry& e) { return e.date == gone.date; });
        icalcomponent* override = nullptr;
        // An existing override is the one whose DTSTART currently stands at the gone occurrence's
        // date and start.
        for (icalcomponent* ev = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             ev != nullptr && override == nullptr;
             ev = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            if (ev != master && icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) != nullptr &&
                StartsAt(icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY), gone))
                override = ev;
        // The occurrence as the series names it: an override's RECURRENCE-ID, else its start.
        icalproperty* rid =
            override != nullptr
                ? icalproperty_new_clone(icalcomponent_get_first_property(override, ICAL_RECURRENCEID_PROPERTY))
                : TimeProperty(ICAL_RECURRENCEID_PROPERTY, StartOf(gone), kind);
        // With no replacement on that day, the occurrence becomes an EXDATE. TimeProperty only
        // makes the property here; its value and TZID are then copied from the RECURRENCE-ID, and
        // any override for the occurrence is dropped.
        if (moved == added.end()) {
            icalproperty* exdate = TimeProperty(ICAL_EXDATE_PROPERTY, icaltime_null_time(), TimeKind{});
            icalproperty_set_value(exdate, icalvalue_new_clone(icalproperty_get_value(rid)));
            if (icalparameter* tz = icalproperty_get_first_parameter(rid, ICAL_TZID_PARAMETER))
                icalproperty_add_parameter(exdate, icalparameter_new_clone(tz));
            icalcomponent_add_property(master, exdate);
            icalproperty_free(rid);
            if (override != nullptr) {
                icalcomponent_remove_component(calendar.get(), override);
                icalcomponent_free(override);
            }
            continue;
        }
        // A new override carries the series UID and the occurrence's RECURRENCE-ID, and starts
        // where the occurrence stood until SetTimed moves it.
        if (override == nullptr) {
            override = icalcomponent_new_vevent();
            icalcomponent_add_property(override, icalproperty_new_uid(uid.c_str()));
            icalcomponent_add_property(override, icalproperty_new_clone(rid));
            Replace(override, ICAL_DTSTART_PROPERTY, TimeProperty(ICAL_DTSTART_PROPERTY, StartOf(gone), kind));
            icalcomponent_add_component(calendar.get(), override);
        }
        // The override holds its own clone of the RECURRENCE-ID, so `rid` is freed on this path as
        // well.
        icalproperty_free(rid);
        SetTimed(override, *moved);
        icalcomponent_set_sequence(override, icalcomponent_get_sequence(override) + 1);
        icalcomponent_set_dtstamp(override, dtstamp);
        // Erasing the claimed entry stops a second gone occurrence on the same day from taking it.
        // Added entries that no gone occurrence claims are not written here.
        added.erase(moved);
    }
    // The master's SEQUENCE rises and its DTSTAMP renews on every successful call, whether or not
    // an EXDATE was added.
    icalcomponent_set_sequence(master, icalcomponent_get_sequence(master) + 1);
    icalcomponent_set_dtstamp(master, dtstamp);
    return ical::AsText(calendar.get());
}

ItemText NewItemText(const ImportedEntry& entry, const std::string& uid, std::time_t stamp,
                     const HolidayCalendar& holidays) {
    // The entry becomes a one-day month with a single record, is written by ExportCalendar, and is
    // then parsed again so its UID can be replaced.
    ExportMonth month{MonthOf(entry.date), {}};
    DayRecord& rec = month.schedule.GetOrCreate(DayKey(entry.date));
    rec.value = Number(entry.date.day());
    rec.weekPoint = WeekdayNumber(WeekdayOf(entry.date));
    // Names the entry lacks take the default names for its day.
    rec.buttonName = entry.buttonName.value_or(kDefaultButtonName);
    rec.fontName = entry.fontName.value_or(DefaultFontName(entry.date, holidays));
    if (entry.schedule) rec.timeSchedules.push_back(*entry.schedule);
    else rec.memo = entry.memo;
    const ExportResult exported = ExportCalendar({month}, stamp, holidays);
    ical::Component calendar(icalparser_parse_string(exported.text.c_str()));
    icalcomponent* ev = calendar ? FirstEvent(calendar.get()) : nullptr;
    // When the export holds no event, both uid and text come back empty.
    if (ev == nullptr) return {};
    // With an empty `uid`, the UID that ExportCalendar chose is kept and returned.
    if (!uid.empty()) icalcomponent_set_uid(ev, uid.c_str());
    return {icalcomponent_get_uid(ev), ical::AsText(calendar.get())};
}

bool HasClockTimes(const ImportedEntry& entry) {
    // A memo entry always qualifies; a schedule needs both its start and its end to read as clock
    // minutes.
    return !entry.schedule || (ical::ClockMinutes(entry.schedule->start) && ical::ClockMinutes(entry.schedule->end));
}

bool EditLosesCharacters(const std::string& serverText, const ImportedEntry& entry) {
    ical::Component calendar(icalparser_parse_string(serverText.c_str()));
    icalcomponent* ev = calendar ? FirstEvent(calendar.get()) : nullptr;
    if (ev == nullptr) return false;
    // Checks the same texts that SetTimed and SetAllDay would rewrite, under the same conditions;
    // for an all-day entry the description counts only when both names are present.
    if (entry.schedule)
        return Loses(icalcomponent_get_summary(ev), entry.schedule->message) ||
               Loses(Categories(ev), entry.schedule->attribute);
    const std::string memo = MemoSjis(entry);
    return Loses(icalcomponent_get_summary(ev), memo.substr(0, memo.find('\n'))) ||
           (entry.buttonName && entry.fontName && Loses(icalcomponent_get_description(ev), memo));
}

std::optional<std::string> RewriteItem(const std::string& serverText, const ImportedEntry& entry, std::time_t stamp) {
    ical::Component calendar(icalparser_parse_string(serverText.c_str()));
    // Only the master event is edited; overrides in the same text stay as they were.
    icalcomponent* ev = calendar ? FirstEvent(calendar.get()) : nullptr;
    if (ev == nullptr) return std::nullopt;
    if (entry.schedule) SetTimed(ev, entry);
    else SetAllDay(ev, entry);
    // SEQUENCE rises by one, and DTSTAMP becomes `stamp` written as UTC.
    icalcomponent_set_sequence(ev, icalcomponent_get_sequence(ev) + 1);
    icalcomponent_set_dtstamp(ev, icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone()));
    return ical::AsText(calendar.get());
}

}  // namespace pebble
