#include "core/ical/ical_import.hpp"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "core/calendar/clock.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/ical/ical_handle.hpp"
#include "core/ical/iso_date.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

using Local = LocalTime;

bool InBarYears(std::chrono::year year) { return year >= kFirstNavigableYear && year <= kLastNavigableYear; }

Date DateOf(const icaltimetype& t) { return std::chrono::year{t.year} / t.month / t.day; }

bool IsFloating(const icaltimetype& t) { return t.is_date || (t.zone == nullptr && !icaltime_is_utc(t)); }

// Seconds on one line for times of one kind: a zoned time's instant, a
// floating time's wall clock read as UTC.
std::time_t Seconds(const icaltimetype& t) {
    return IsFloating(t) ? icaltime_as_timet(t) : icaltime_as_timet_with_zone(t, t.zone);
}

// Wall-clock time here: a zoned time is converted, a floating one is taken as it is.
Local ToLocal(const icaltimetype& t) {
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

std::string DateText(const Local& l) { return IsoDate(l.date); }

std::string ClockText(int hour, int minute) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
    return buf;
}

// The time of a DATE-TIME property in the zone its TZID names, looked up in
// the file's VTIMEZONEs and then in the system's zone data.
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

std::string Text(const char* s) { return s != nullptr ? s : ""; }

std::string Uid(icalcomponent* ev) { return Text(icalcomponent_get_uid(ev)); }

std::string XValue(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (Text(icalproperty_get_x_name(p)) == name) return Text(icalproperty_get_x(p));
    return {};
}

bool HasX(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (Text(icalproperty_get_x_name(p)) == name) return true;
    return false;
}

// Errors that leave a line or a value unread: the file is refused.
bool IsFatal(icalparameter_xlicerrortype type) {
    return type == ICAL_XLICERRORTYPE_COMPONENTPARSEERROR || type == ICAL_XLICERRORTYPE_PROPERTYPARSEERROR ||
           type == ICAL_XLICERRORTYPE_VALUEPARSEERROR || type == ICAL_XLICERRORTYPE_VCALPROPPARSEERROR;
}

// The first unreadable line of the file, recursively, or empty.
std::string FirstParseError(icalcomponent* c, std::vector<std::string>& notes) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
        std::string what = Text(icalproperty_get_xlicerror(p));
        // An empty value ("SUMMARY:") is legal text that libical drops.
        if (what.rfind("No value for ", 0) == 0) continue;
        if (type == nullptr || IsFatal(icalparameter_get_xlicerrortype(type))) return what;
        notes.push_back("ignored: " + what);
    }
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k != nullptr;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (std::string e = FirstParseError(k, notes); !e.empty()) return e;
    return {};
}

struct Reader {
    ICalendarRead& out;
    icalcomponent* calendar = nullptr;
    std::map<std::string, std::set<Local>> overridden;   // UID -> RECURRENCE-IDs given as events of their own
    std::set<std::pair<std::string, std::string>> seen;  // UID and RECURRENCE-ID of the events read

    std::string label;
    int outside = 0;  // occurrences of the current event outside the bar's years

    void Note(const std::string& what) { out.notes.push_back(label + ": " + what); }

    std::string Carry(const std::string& utf8, const char* field) {
        std::string sjis = Utf8ToSjis(utf8);
        if (const auto lacking = CharactersCp932Lacks(utf8); !lacking.empty()) {
            std::string list;
            for (const std::string& c : lacking) list += " " + c;
            Note(std::string(field) + " has characters outside CP932; they become ?:" + list);
        }
        return sjis;
    }

    void CollectOverrides() {
        for (icalcomponent* ev = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); ev != nullptr;
             ev = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
            icalproperty* rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
            if (rid == nullptr) continue;
            overridden[Text(icalcomponent_get_uid(ev))].insert(
                ToLocal(Zoned(icalproperty_get_recurrenceid(rid), rid, calendar)));
        }
    }

    // Start times of every occurrence within the bar's years, by local time.
    // False when the expansion runs past its caps.
    bool Occurrences(icalcomponent* ev, icaltimetype start, std::set<Local>& starts) {
        const auto add = [&](const Local& l) {
            if (InBarYears(l.date.year())) starts.insert(l);
            else ++outside;
        };
        add(ToLocal(start));
        bool beyond = false;
        for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
            icalrecur_iterator* it = icalrecur_iterator_new(icalproperty_get_rrule(p), start);
            if (it == nullptr) {
                Note("RRULE cannot be expanded; only the first occurrence is imported");
                continue;
            }
            int steps = 0;
            bool capped = false;
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it)) {
                if (std::chrono::year{t.year} > kLastNavigableYear + std::chrono::years{1}) {
                    beyond = true;
                    break;
                }
                add(ToLocal(t));
                if (++steps > kMaxRecurrenceSteps || starts.size() > static_cast<std::size_t>(kMaxOccurrences)) {
                    capped = true;
                    break;
                }
            }
            icalrecur_iterator_free(it);
            if (capped) return false;
        }
        for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
            const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
            const icaltimetype t = icaltime_is_null_time(r.time) ? r.period.start : r.time;
            add(ToLocal(Zoned(t, p, calendar)));
        }
        for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
            const icaltimetype t = icalproperty_get_exdate(p);
            const Local x = ToLocal(Zoned(t, p, calendar));
            std::erase_if(starts, [&](const Local& s) { return t.is_date ? s.date == x.date : s == x; });
        }
        if (const auto it = overridden.find(Text(icalcomponent_get_uid(ev))); it != overridden.end())
            for (const Local& l : it->second) starts.erase(l);
        if (beyond)
            Note("repeats beyond " + std::to_string(Number(kLastNavigableYear)) +
                 "; later occurrences are not imported");
        return true;
    }

    // Timer and minutes before from the first alarm.
    void ReadAlarm(icalcomponent* ev, icaltimetype start, TimeSchedule& ts) {
        int n = 0;
        for (icalcomponent* a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a != nullptr;
             a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
            if (++n > 1) {
                Note("only the first alarm is kept");
                break;
            }
            icalproperty* p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
            if (p == nullptr) {
                Note("an alarm without TRIGGER is not imported");
                continue;
            }
            const icaltriggertype trigger = icalproperty_get_trigger(p);
            long long seconds = 0;
            if (!icaltime_is_null_time(trigger.time)) {
                seconds = static_cast<long long>(Seconds(Zoned(trigger.time, p, calendar))) - Seconds(start);
            } else {
                icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
                if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) {
                    Note("an alarm relative to the end is not imported");
                    continue;
                }
                seconds = icaldurationtype_as_int(trigger.duration);
            }
            if (seconds % 60 != 0) Note("the alarm is moved to the whole minute before");
            ts.notify = true;
            // The month file keeps a 32-bit count of minutes.
            ts.before = std::clamp(std::chrono::ceil<std::chrono::minutes>(std::chrono::seconds{-seconds}),
                                   std::chrono::minutes{INT_MIN}, std::chrono::minutes{INT_MAX});
        }
        if (!ts.notify && HasX(ev, ical::kBeforeProp))
            ts.before = std::chrono::minutes{LeadingInt(XValue(ev, ical::kBeforeProp))};
    }

    void NoteUncarried(icalcomponent* ev, icalproperty_kind kind, const char* name) {
        icalproperty* p = icalcomponent_get_first_property(ev, kind);
        if (p != nullptr && !Text(icalproperty_get_value_as_string(p)).empty())
            Note(std::string(name) + " is not imported");
    }

    void Event(icalcomponent* ev) {
        const icaltimetype start = icalcomponent_get_dtstart(ev);
        const std::string summary = Text(icalcomponent_get_summary(ev));
        label = "\"" + summary + "\"";
        if (icaltime_is_null_time(start)) {
            Note("no DTSTART; not imported");
            return;
        }
        label = DateText(ToLocal(start)) + " " + label;
        icalproperty* rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
        const std::string uid = Text(icalcomponent_get_uid(ev));
        if (!uid.empty() && !seen.emplace(uid, rid ? Text(icalproperty_get_value_as_string(rid)) : "").second) {
            Note("the same UID again; not imported twice");
            return;
        }
        if (icalcomponent_get_status(ev) == ICAL_STATUS_CANCELLED) {
            Note("cancelled; not imported");
            return;
        }
        icalproperty* dtstart = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
        if (IsFloating(start) && !start.is_date && icalproperty_get_first_parameter(dtstart, ICAL_TZID_PARAMETER))
            Note("unknown time zone; taken as local time");
        icaltimetype end = icalcomponent_get_dtend(ev);
        if (icaltime_is_null_time(end)) end = start.is_date ? Shifted(start, 86400) : start;
        const long long length = static_cast<long long>(Seconds(end)) - Seconds(start);

        std::set<Local> starts;
        outside = 0;
        if (!Occurrences(ev, start, starts)) {
            out.error = label + ": the recurrence gives more than " + std::to_string(kMaxOccurrences) +
                        " occurrences in the years " + std::to_string(Number(kFirstNavigableYear)) + "-" +
                        std::to_string(Number(kLastNavigableYear));
            return;
        }
        if (outside > 0)
            Note(std::to_string(outside) + " occurrence(s) outside the years " +
                 std::to_string(Number(kFirstNavigableYear)) + "-" + std::to_string(Number(kLastNavigableYear)) +
                 "; not imported");
        if (start.is_date) AllDay(ev, summary, length, starts);
        else Timed(ev, start, summary, length, starts);
    }

    void Timed(icalcomponent* ev, icaltimetype start, const std::string& summary, long long length,
               const std::set<Local>& starts) {
        if (length > 86400) {
            Note("longer than a day; not imported");
            return;
        }
        TimeSchedule ts;
        ts.message = Carry(summary, "SUMMARY");
        std::string categories;
        for (icalproperty* p = icalcomponent_get_first_property(ev, ICAL_CATEGORIES_PROPERTY); p != nullptr;
             p = icalcomponent_get_next_property(ev, ICAL_CATEGORIES_PROPERTY))
            categories += (categories.empty() ? "" : ",") + Text(icalproperty_get_categories(p));
        ts.attribute = Carry(categories, "CATEGORIES");
        ReadAlarm(ev, start, ts);
        NoteUncarried(ev, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
        NoteUncarried(ev, ICAL_LOCATION_PROPERTY, "LOCATION");
        if (start.second != 0) Note("seconds are dropped");
        const int lengthSeconds = static_cast<int>(std::max(0LL, length));
        for (const Local& s : starts) {
            icaltimetype first = icaltime_null_time();
            first.year = Number(s.date.year());
            first.month = Number(s.date.month());
            first.day = Number(s.date.day());
            std::tie(first.hour, first.minute, first.second) = std::tie(s.hour, s.minute, s.second);
            const Local e = ToLocal(Shifted(first, lengthSeconds));  // wall clock + length: floating arithmetic
            ImportedEntry entry{s.date, ts, {}, {}, {}, label, Uid(ev), icalcomponent_get_sequence(ev)};
            entry.schedule->start = ClockText(s.hour, s.minute);
            entry.schedule->end = ClockText(e.hour, e.minute);
            out.entries.push_back(std::move(entry));
        }
    }

    void AllDay(icalcomponent* ev, const std::string& summary, long long length, const std::set<Local>& starts) {
        const bool ours = HasX(ev, ical::kButtonNameProp) || HasX(ev, ical::kFontNameProp);
        std::string memo;
        if (ours) {
            memo = LfToCrLf(Carry(Text(icalcomponent_get_description(ev)), "DESCRIPTION"));
        } else {
            std::string line = summary;
            std::replace(line.begin(), line.end(), '\n', ' ');
            std::erase(line, '\r');
            memo = Carry(line, "SUMMARY");
            NoteUncarried(ev, ICAL_DESCRIPTION_PROPERTY, "DESCRIPTION");
            NoteUncarried(ev, ICAL_LOCATION_PROPERTY, "LOCATION");
        }
        if (icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT) != nullptr)
            Note("the alarm of an all-day event is not imported");
        long long days = std::max(1LL, length / 86400);
        if (days > 366) {
            Note("longer than a year; only its first 366 days are imported");
            days = 366;
        }
        for (const Local& s : starts) {
            for (int k = 0; k < days; ++k) {
                icaltimetype d = icaltime_null_date();
                d.year = Number(s.date.year());
                d.month = Number(s.date.month());
                d.day = Number(s.date.day()) + k;
                d = icaltime_normalize(d);
                if (!InBarYears(std::chrono::year{d.year})) continue;
                ImportedEntry entry{DateOf(d), std::nullopt, memo,    {},
                                    {},        label,        Uid(ev), icalcomponent_get_sequence(ev)};
                if (ours) {
                    entry.buttonName = Carry(XValue(ev, ical::kButtonNameProp), ical::kButtonNameProp);
                    entry.fontName = Carry(XValue(ev, ical::kFontNameProp), ical::kFontNameProp);
                }
                out.entries.push_back(std::move(entry));
            }
        }
    }

    void Calendar(icalcomponent* cal) {
        calendar = cal;
        CollectOverrides();
        for (icalcomponent* c = icalcomponent_get_first_component(cal, ICAL_ANY_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(cal, ICAL_ANY_COMPONENT)) {
            const icalcomponent_kind kind = icalcomponent_isa(c);
            if (kind == ICAL_VEVENT_COMPONENT) {
                Event(c);
                if (!out.error.empty()) return;
            } else if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
                label = "\"" + Text(icalcomponent_get_summary(c)) + "\"";
                Note(std::string(icalcomponent_kind_to_string(kind)) + " is not imported");
            }
        }
    }
};

}  // namespace

ICalendarRead ReadICalendar(std::string_view text) {
    ICalendarRead out;
    if (text.size() > kMaxICalendarBytes) {
        out.error = "larger than " + std::to_string(kMaxICalendarBytes >> 20) + " MiB";
        return out;
    }
    if (text.find('\0') != std::string_view::npos) {
        out.error = "a NUL byte: not an iCalendar text";
        return out;
    }
    icalerror_set_errors_are_fatal(0);
    const std::string copy(text);
    ical::Component root(icalparser_parse_string(copy.c_str()));
    std::vector<icalcomponent*> calendars;
    if (root && icalcomponent_isa(root.get()) == ICAL_VCALENDAR_COMPONENT) {
        calendars.push_back(root.get());
    } else if (root && icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT) {
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), ICAL_VCALENDAR_COMPONENT); c != nullptr;
             c = icalcomponent_get_next_component(root.get(), ICAL_VCALENDAR_COMPONENT))
            calendars.push_back(c);
    }
    if (calendars.empty()) {
        out.error = "no complete VCALENDAR (BEGIN:VCALENDAR ... END:VCALENDAR)";
        return out;
    }
    if (const std::string e = FirstParseError(root.get(), out.notes); !e.empty()) {
        out.error = "a line cannot be read: " + e;
        return out;
    }
    Reader reader{out, nullptr, {}, {}, {}};
    for (icalcomponent* cal : calendars) {
        reader.Calendar(cal);
        if (!out.error.empty()) {
            out.entries.clear();
            return out;
        }
    }
    std::stable_sort(out.entries.begin(), out.entries.end(), [](const ImportedEntry& a, const ImportedEntry& b) {
        const auto key = [](const ImportedEntry& e) {
            return std::make_tuple(e.date, e.schedule.has_value(), e.schedule ? e.schedule->start : std::string());
        };
        return key(a) < key(b);
    });
    return out;
}

ICalendarRead ReadICalendarFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ICalendarRead out;
        out.error = "cannot open " + path;
        return out;
    }
    // Read at most one byte past the cap: a pipe or device has no size to ask for.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= kMaxICalendarBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    return ReadICalendar(text);
}

}  // namespace pebble
