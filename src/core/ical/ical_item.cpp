#include "core/ical/ical_item.hpp"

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

}  // namespace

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
