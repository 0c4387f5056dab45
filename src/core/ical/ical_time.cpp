/*
 * Turns libical times into the bar's local wall clock and year range. A time is floating when it
 * is a DATE, or has no zone and is not UTC. Floating times keep their fields; zoned or UTC ones
 * become an instant and go through localtime_r.
 */
#include "core/ical/ical_time.hpp"

#include "core/calendar/month_calendar.hpp"

namespace pebble::ical {

bool InBarYears(std::chrono::year year) { return year >= kFirstNavigableYear && year <= kLastNavigableYear; }

Date DateOf(const icaltimetype& t) { return std::chrono::year{t.year} / t.month / t.day; }

bool IsFloating(const icaltimetype& t) { return t.is_date || (t.zone == nullptr && !icaltime_is_utc(t)); }

std::time_t Seconds(const icaltimetype& t) {
    return IsFloating(t) ? icaltime_as_timet(t) : icaltime_as_timet_with_zone(t, t.zone);
}

LocalTime ToLocal(const icaltimetype& t) {
    if (IsFloating(t)) return {DateOf(t), t.hour, t.minute, t.second};
    const std::time_t s = Seconds(t);
    std::tm tm{};
    // localtime_r converts with the process's time zone setting.
    localtime_r(&s, &tm);
    return {std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

icaltimetype Shifted(icaltimetype t, int seconds) {
    // icaltime_adjust carries overflow into minutes, days, months and years.
    icaltime_adjust(&t, 0, 0, 0, seconds);
    return t;
}

icaltimetype Zoned(icaltimetype t, icalproperty* p, icalcomponent* calendar) {
    // DATE values and UTC times stay as they are. A TZID that none of the three lookups knows
    // leaves the time floating.
    if (t.is_date || icaltime_is_utc(t)) return t;
    icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    if (tzid == nullptr) return t;
    const char* id = icalparameter_get_tzid(tzid);
    icaltimezone* zone = icalcomponent_get_timezone(calendar, id);
    if (zone == nullptr) zone = icaltimezone_get_builtin_timezone(id);
    if (zone == nullptr) zone = icaltimezone_get_builtin_timezone_from_tzid(id);
    return zone != nullptr ? icaltime_set_timezone(&t, zone) : t;
}

}  // namespace pebble::ical
