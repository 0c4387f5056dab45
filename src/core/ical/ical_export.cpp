/*
 * Writes the day records of the given months as one iCalendar text. ExportCalendar builds the
 * VCALENDAR and walks every day of every month, handing each stored record to Exporter::Day, which
 * writes an all-day event when the memo or the colours are not the defaults and one timed event
 * for each time schedule. A schedule whose times are not a valid hh:mm becomes a note instead, and
 * result.events counts the events added. UIDs come from the day key and a fixed hash, so exporting
 * the same data again yields the same UIDs.
 */
#include "core/ical/ical_export.hpp"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_alarm.hpp"
#include "core/ical/ical_handle.hpp"
#include "core/ical/iso_date.hpp"
#include "core/text/encoding.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

// Minutes since midnight of an "hh:mm" text, or none for anything else.
std::optional<int> ClockMinutes(const std::string& text) {
    const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // Only exactly five characters with ASCII digits and a colon pass: "9:05" and "09:05 " give
    // none.
    if (text.size() != 5 || text[2] != ':' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return std::nullopt;
    const int hour = (text[0] - '0') * 10 + (text[1] - '0');
    const int minute = (text[3] - '0') * 10 + (text[4] - '0');
    // Hours run 00-23 and minutes 00-59: "08:30" gives 510, while "24:00" gives none.
    if (hour > 23 || minute > 59) return std::nullopt;
    return hour * 60 + minute;
}

icaltimetype DateOf(const Date& date) {
    icaltimetype t = icaltime_null_date();
    t.year = Number(date.year());
    t.month = Number(date.month());
    t.day = Number(date.day());
    return t;
}

// Floating local time: no TZID, no Z; the other calendar shows it at the
// same wall-clock time.
icaltimetype TimeOf(const Date& date, int minutes) {
    icaltimetype t = icaltime_null_time();
    t.year = Number(date.year());
    t.month = Number(date.month());
    t.day = Number(date.day());
    t.hour = minutes / 60;
    t.minute = minutes % 60;
    // Normalizing rolls minutes past 24:00 into the next day: 1500 minutes on the 31st become
    // 01:00 on the 1st of the next month.
    return icaltime_normalize(t);
}

void AddText(icalcomponent* c, icalproperty* p) { icalcomponent_add_property(c, p); }

void AddX(icalcomponent* c, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(c, p);
}

std::string Hex64(std::uint64_t v) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// FNV-1a: a fixed hash, the same in every build and run.
std::uint64_t Fnv1a(const std::string& bytes) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : bytes) {
        // Bytes are taken as unsigned, so bytes above 127 hash the same whether char is signed or
        // not.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return h;
}

// Holds what every event of one export shares: the calendar it adds to, the DTSTAMP, the result
// that counts events and collects notes, and the holidays that decide a day's default font name.
struct Exporter {
    icalcomponent* calendar;
    icaltimetype stamp;
    ExportResult& result;
    const HolidayCalendar& holidays;

    icalcomponent* NewEvent(const std::string& uid) {
        icalcomponent* ev = icalcomponent_new_vevent();
        AddText(ev, icalproperty_new_uid(uid.c_str()));
        AddText(ev, icalproperty_new_dtstamp(stamp));
        return ev;
    }

    void Finish(icalcomponent* ev) {
        icalcomponent_add_component(calendar, ev);
        ++result.events;
    }

    void Day(const Date& date, const DayRecord& rec) {
        const std::string dayKey = DayKey(date);
        // A day with default names and an empty memo writes no day event, but its schedules are
        // still written.
        const bool ownColours = rec.buttonName != kDefaultButtonName || rec.fontName != DefaultFontName(date, holidays);
        if (ownColours || !rec.memo.empty()) DayEvent(date, dayKey, rec);
        // The UID follows what identifies a schedule on import (day, start and
        // message), numbered among identical ones.
        std::map<std::string, int> seen;
        for (const TimeSchedule& ts : rec.timeSchedules) {
            const std::string identity = ts.start + '\n' + ts.message;
            // For two schedules with the same start and message on one day, the first gets
            // dayKey-hash and the second dayKey-hash-2.
            const int n = ++seen[identity];
            std::string uid = dayKey + "-" + Hex64(Fnv1a(identity));
            if (n > 1) uid += "-" + std::to_string(n);
            Schedule(date, uid + "@pebblecal", ts);
        }
    }

    void DayEvent(const Date& date, const std::string& dayKey, const DayRecord& rec) {
        icalcomponent* ev = NewEvent(dayKey + "-day@pebblecal");
        AddText(ev, icalproperty_new_dtstart(DateOf(date)));
        AddText(ev, icalproperty_new_dtend(DateOf(std::chrono::sys_days{date} + std::chrono::days{1})));
        const std::string memo = SjisToUtf8(CrLfToLf(rec.memo));
        // The memo's first line names the day in other calendars.
        std::string summary = memo.substr(0, memo.find_first_of("\r\n"));
        // A day kept only for its colours is named by its button and font names joined by " / ".
        if (summary.empty()) summary = SjisToUtf8(rec.buttonName) + " / " + SjisToUtf8(rec.fontName);
        AddText(ev, icalproperty_new_summary(summary.c_str()));
        if (!memo.empty()) AddText(ev, icalproperty_new_description(memo.c_str()));
        AddText(ev, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
        // Both names are written even when they are the defaults, so that import recognizes the
        // event as a day record of its own.
        AddX(ev, ical::kButtonNameProp, SjisToUtf8(rec.buttonName));
        AddX(ev, ical::kFontNameProp, SjisToUtf8(rec.fontName));
        Finish(ev);
    }

    void Schedule(const Date& date, const std::string& uid, const TimeSchedule& ts) {
        // The times are parsed after HalfWidthDigits, so full-width digits in the stored text
        // still count as a time.
        const std::optional<int> start = ClockMinutes(HalfWidthDigits(ts.start));
        const std::optional<int> end = ClockMinutes(HalfWidthDigits(ts.end));
        if (!start || !end) {
            result.notes.push_back(IsoDate(date) + " " + SjisToUtf8(ts.start) + "-" + SjisToUtf8(ts.end) + " " +
                                   SjisToUtf8(ts.message) + ": the start or end is not a time hh:mm; not exported");
            return;
        }
        icalcomponent* ev = NewEvent(uid);
        AddText(ev, icalproperty_new_dtstart(TimeOf(date, *start)));
        // An end before the start is on the next day.
        AddText(ev, icalproperty_new_dtend(TimeOf(date, *end < *start ? *end + 24 * 60 : *end)));
        const std::string message = SjisToUtf8(ts.message);
        // libical reads an empty value as a broken line: leave the property out.
        if (!message.empty()) AddText(ev, icalproperty_new_summary(message.c_str()));
        if (!ts.attribute.empty()) AddText(ev, icalproperty_new_categories(SjisToUtf8(ts.attribute).c_str()));
        // With the timer on, a display alarm carries the message, or a fixed text when there is
        // none, and a trigger before the start.
        if (ts.notify) {
            icalcomponent* alarm = icalcomponent_new_valarm();
            AddText(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            AddText(alarm, icalproperty_new_description(message.empty() ? "アラーム通知" : message.c_str()));
            AddText(alarm, icalproperty_new_trigger(ical::TriggerBefore(ts.before)));
            icalcomponent_add_component(ev, alarm);
        } else if (ts.before != std::chrono::minutes{0}) {
            AddX(ev, ical::kBeforeProp, std::to_string(ts.before.count()));  // kept for a switch back on
        }
        Finish(ev);
    }
};

}  // namespace

ExportResult ExportCalendar(const std::vector<ExportMonth>& months, std::time_t stamp,
                            const HolidayCalendar& holidays) {
    ExportResult result;
    ical::Component calendar(icalcomponent_new_vcalendar());
    AddText(calendar.get(), icalproperty_new_version("2.0"));
    AddText(calendar.get(), icalproperty_new_prodid("-//pebbleCAL//pebblecal-cli//JA"));
    AddText(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // The DTSTAMP is the given time as UTC, the same for every event of this export.
    Exporter exporter{calendar.get(), icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone()), result,
                      holidays};
    for (const ExportMonth& m : months) {
        for (int d = 1; d <= MonthLength(m.month); ++d) {
            if (const DayRecord* rec = m.schedule.Find(DayKey(DayOf(m.month, d))))
                exporter.Day(DayOf(m.month, d), *rec);
        }
    }
    result.text = ical::AsText(calendar.get());
    return result;
}

}  // namespace pebble
