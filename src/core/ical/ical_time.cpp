#include "core/ical/ical_time.hpp"

#include "core/calendar/month_calendar.hpp"
#include "core/text/number.hpp"

namespace pebble::ical {

bool InBarYears(std::chrono::year year) { return year >= kFirstNavigableYear && year <= kLastNavigableYear; }

Date DateOf(const icaltimetype& t) { return std::chrono::year{t.year} / t.month / t.day; }

std::optional<std::chrono::minutes> ClockMinutes(const std::string& sjis) {
    const std::string text = HalfWidthDigits(sjis);
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
    const std::chrono::hours hour{(text[0] - '0') * 10 + (text[1] - '0')};
    const std::chrono::minutes minute{(text[3] - '0') * 10 + (text[4] - '0')};
    if (hour > std::chrono::hours{23} || minute > std::chrono::minutes{59}) return std::nullopt;
    return hour + minute;
}

icaltimetype FloatingTime(const Date& date, std::chrono::minutes since) {
    icaltimetype t = icaltime_null_time();
    t.year = Number(date.year());
    t.month = Number(date.month());
    t.day = Number(date.day());
    icaltime_adjust(&t, 0, 0, static_cast<int>(since.count()), 0);
    return t;
}

bool IsFloating(const icaltimetype& t) { return t.is_date || (t.zone == nullptr && !icaltime_is_utc(t)); }

std::time_t Seconds(const icaltimetype& t) {
    return IsFloating(t) ? icaltime_as_timet(t) : icaltime_as_timet_with_zone(t, t.zone);
}

LocalTime ToLocal(const icaltimetype& t) {
    if (IsFloating(t)) return {DateOf(t), t.hour, t.minute, t.second};
    const std::time_t s = Seconds(t);
    std::tm tm{};
    localtime_r(&s, &tm);
    return {std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

icaltimetype Shifted(icaltimetype t, int seconds) {
    icaltime_adjust(&t, 0, 0, 0, seconds);
    return t;
}

icaltimetype Zoned(icaltimetype t, icalproperty* p, icalcomponent* calendar) {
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
