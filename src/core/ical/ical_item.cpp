#include "core/ical/ical_item.hpp"

#include <algorithm>
#include <cstdio>

#include "core/ical/uid_ledger.hpp"

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_export.hpp"
#include "core/ical/ical_handle.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"

namespace pebble {

namespace {

icalcomponent* FirstEvent(icalcomponent* calendar) {
    for (icalcomponent* ev = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); ev != nullptr;
         ev = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) == nullptr) return ev;
    return nullptr;
}

void RemoveAll(icalcomponent* c, icalproperty_kind kind) {
    while (icalproperty* p = icalcomponent_get_first_property(c, kind)) {
        icalcomponent_remove_property(c, p);
        icalproperty_free(p);
    }
}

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

int Minutes(const std::string& hhmm) {
    return hhmm.size() == 5 ? std::stoi(hhmm.substr(0, 2)) * 60 + std::stoi(hhmm.substr(3)) : 0;
}

// Local wall-clock time in the kind the old value had: floating stays
// floating, UTC stays UTC, a zone stays in its zone.
icaltimetype LikeBefore(icaltimetype local, const icaltimetype& before) {
    if (before.zone == nullptr && !icaltime_is_utc(before)) return local;
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    const icaltimezone* zone = icaltime_is_utc(before) ? icaltimezone_get_utc_timezone() : before.zone;
    return icaltime_from_timet_with_zone(t, 0, const_cast<icaltimezone*>(zone));
}

void SetTimed(icalcomponent* ev, const ImportedEntry& e) {
    const TimeSchedule& ts = *e.schedule;
    const int start = Minutes(ts.start);
    int end = Minutes(ts.end);
    if (end < start) end += 24 * 60;
    icaltimetype t = icaltime_null_time();
    t.year = e.year;
    t.month = e.month;
    t.day = e.day;
    t.hour = start / 60;
    t.minute = start % 60;
    const icaltimetype before = icalcomponent_get_dtstart(ev);
    icalcomponent_set_dtstart(ev, LikeBefore(t, before));
    icaltime_adjust(&t, 0, 0, end - start, 0);
    RemoveAll(ev, ICAL_DURATION_PROPERTY);
    icalcomponent_set_dtend(ev, LikeBefore(t, before));
    RemoveAll(ev, ICAL_SUMMARY_PROPERTY);
    if (!ts.message.empty()) icalcomponent_set_summary(ev, SjisToUtf8(ts.message).c_str());
    RemoveAll(ev, ICAL_CATEGORIES_PROPERTY);
    if (!ts.attribute.empty())
        icalcomponent_add_property(ev, icalproperty_new_categories(SjisToUtf8(ts.attribute).c_str()));
    icalcomponent* alarm = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT);
    if (ts.timer == 0 && alarm != nullptr) {
        icalcomponent_remove_component(ev, alarm);
        icalcomponent_free(alarm);
    } else if (ts.timer != 0) {
        if (alarm == nullptr) {
            alarm = icalcomponent_new_valarm();
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            icalcomponent_add_property(
                alarm,
                icalproperty_new_description(ts.message.empty() ? "アラーム通知" : SjisToUtf8(ts.message).c_str()));
            icalcomponent_add_component(ev, alarm);
        }
        RemoveAll(alarm, ICAL_TRIGGER_PROPERTY);
        icaltriggertype trigger{};
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-ts.before * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
    }
}

void SetAllDay(icalcomponent* ev, const ImportedEntry& e) {
    icaltimetype d = icaltime_null_date();
    d.year = e.year;
    d.month = e.month;
    d.day = e.day;
    icalcomponent_set_dtstart(ev, d);
    RemoveAll(ev, ICAL_DURATION_PROPERTY);
    icaltime_adjust(&d, 1, 0, 0, 0);
    icalcomponent_set_dtend(ev, d);
    const std::string memo = SjisToUtf8(CrLfToLf(e.memo));
    const bool ours = e.buttonName && e.fontName;
    if (ours) {
        RemoveAll(ev, ICAL_DESCRIPTION_PROPERTY);
        if (!memo.empty()) icalcomponent_set_description(ev, memo.c_str());
        SetX(ev, ical::kButtonNameProp, SjisToUtf8(*e.buttonName));
        SetX(ev, ical::kFontNameProp, SjisToUtf8(*e.fontName));
    }
    const std::string summary = memo.substr(0, memo.find('\n'));
    RemoveAll(ev, ICAL_SUMMARY_PROPERTY);
    if (!summary.empty()) icalcomponent_set_summary(ev, summary.c_str());
}

// Wall-clock time here of a time: a floating one as it is, a zoned one converted.
std::tm LocalOf(const icaltimetype& t) {
    std::tm tm{};
    if (t.zone == nullptr && !icaltime_is_utc(t)) {
        tm.tm_year = t.year - 1900;
        tm.tm_mon = t.month - 1;
        tm.tm_mday = t.day;
        tm.tm_hour = t.hour;
        tm.tm_min = t.minute;
        return tm;
    }
    const std::time_t s = icaltime_as_timet_with_zone(t, t.zone);
    localtime_r(&s, &tm);
    return tm;
}

bool StartsAt(const icaltimetype& t, const ImportedEntry& e) {
    const std::tm tm = LocalOf(t);
    char start[8];
    std::snprintf(start, sizeof start, "%02d:%02d", tm.tm_hour, tm.tm_min);
    return tm.tm_year + 1900 == e.year && tm.tm_mon + 1 == e.month && tm.tm_mday == e.day && e.schedule->start == start;
}

void AddZoned(icalcomponent* c, icalproperty* p, const icaltimetype& t) {
    if (t.zone != nullptr && !icaltime_is_utc(t))
        icalproperty_add_parameter(p, icalparameter_new_tzid(icaltimezone_get_tzid(const_cast<icaltimezone*>(t.zone))));
    icalcomponent_add_property(c, p);
}

// The list less what `other` holds, each entry matched once.
std::vector<ImportedEntry> Without(std::vector<ImportedEntry> list, const std::vector<ImportedEntry>& other) {
    for (const ImportedEntry& o : other)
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
    const icaltimetype masterStart = icalcomponent_get_dtstart(master);
    const std::string uid = icalcomponent_get_uid(master) != nullptr ? icalcomponent_get_uid(master) : "";
    std::vector<ImportedEntry> added = Without(now, previous);
    const icaltimetype dtstamp = icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    for (const ImportedEntry& gone : Without(previous, now)) {
        const auto moved = std::find_if(added.begin(), added.end(), [&](const ImportedEntry& e) {
            return e.year == gone.year && e.month == gone.month && e.day == gone.day;
        });
        icalcomponent* override = nullptr;
        for (icalcomponent* ev = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
             ev != nullptr && override == nullptr;
             ev = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT))
            if (ev != master && icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY) != nullptr &&
                StartsAt(icalcomponent_get_dtstart(ev), gone))
                override = ev;
        icaltimetype rid;
        if (override != nullptr) {
            rid = icalcomponent_get_recurrenceid(override);
        } else {
            icaltimetype t = icaltime_null_time();
            t.year = gone.year;
            t.month = gone.month;
            t.day = gone.day;
            t.hour = Minutes(gone.schedule->start) / 60;
            t.minute = Minutes(gone.schedule->start) % 60;
            rid = LikeBefore(t, masterStart);
        }
        if (moved == added.end()) {
            AddZoned(master, icalproperty_new_exdate(rid), rid);
            if (override != nullptr) {
                icalcomponent_remove_component(calendar.get(), override);
                icalcomponent_free(override);
            }
            continue;
        }
        if (override == nullptr) {
            override = icalcomponent_new_vevent();
            icalcomponent_add_property(override, icalproperty_new_uid(uid.c_str()));
            AddZoned(override, icalproperty_new_recurrenceid(rid), rid);
            AddZoned(override, icalproperty_new_dtstart(rid), rid);
            icalcomponent_add_component(calendar.get(), override);
        }
        SetTimed(override, *moved);
        icalcomponent_set_sequence(override, icalcomponent_get_sequence(override) + 1);
        icalcomponent_set_dtstamp(override, dtstamp);
        added.erase(moved);
    }
    icalcomponent_set_sequence(master, icalcomponent_get_sequence(master) + 1);
    icalcomponent_set_dtstamp(master, dtstamp);
    return ical::AsText(calendar.get());
}

ItemText NewItemText(const ImportedEntry& entry, const std::string& uid, std::time_t stamp,
                     const HolidayCalendar& holidays) {
    ExportMonth month{entry.year, entry.month, {}};
    DayRecord& rec = month.schedule.GetOrCreate(DayKey(entry.year, entry.month, entry.day));
    rec.value = entry.day;
    rec.weekPoint = WeekdayNumber(WeekdayOf(entry.year, entry.month, entry.day));
    rec.buttonName = entry.buttonName.value_or(kDefaultButtonName);
    rec.fontName = entry.fontName.value_or(DefaultFontName(entry.year, entry.month, entry.day, holidays));
    if (entry.schedule) rec.timeSchedules.push_back(*entry.schedule);
    else rec.memo = entry.memo;
    const ExportResult exported = ExportCalendar({month}, stamp, holidays);
    ical::Component calendar(icalparser_parse_string(exported.text.c_str()));
    icalcomponent* ev = calendar ? FirstEvent(calendar.get()) : nullptr;
    if (ev == nullptr) return {};
    if (!uid.empty()) icalcomponent_set_uid(ev, uid.c_str());
    return {icalcomponent_get_uid(ev), ical::AsText(calendar.get())};
}

std::optional<std::string> RewriteItem(const std::string& serverText, const ImportedEntry& entry, std::time_t stamp) {
    ical::Component calendar(icalparser_parse_string(serverText.c_str()));
    icalcomponent* ev = calendar ? FirstEvent(calendar.get()) : nullptr;
    if (ev == nullptr) return std::nullopt;
    if (entry.schedule) SetTimed(ev, entry);
    else SetAllDay(ev, entry);
    icalcomponent_set_sequence(ev, icalcomponent_get_sequence(ev) + 1);
    icalcomponent_set_dtstamp(ev, icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone()));
    return ical::AsText(calendar.get());
}

}  // namespace pebble
