/*
 * Turns iCalendar text into dated entries, or into an error that voids them all. The text is first
 * checked for size and NUL bytes, then parsed by libical. Its VCALENDARs are gathered: the root
 * itself, or each one under an XROOT when the text holds several. A fatal parse error anywhere in
 * the tree refuses the file, while lesser errors become notes. An EventReader built on the same
 * result then reads each calendar, and the entries are sorted; ReadICalendarFile only loads the
 * bytes and hands them on.
 */
#include "core/ical/ical_import.hpp"

#include <algorithm>
#include <fstream>
#include <tuple>

#include "core/ical/ical_event_reader.hpp"
#include "core/ical/ical_handle.hpp"

namespace pebble {

namespace {

using ical::Text;

// Errors that leave a line or a value unread: the file is refused.
bool IsFatal(icalparameter_xlicerrortype type) {
    // Only these four error types refuse the file; any other type that libical reports is kept as
    // a note.
    return type == ICAL_XLICERRORTYPE_COMPONENTPARSEERROR || type == ICAL_XLICERRORTYPE_PROPERTYPARSEERROR ||
           type == ICAL_XLICERRORTYPE_VALUEPARSEERROR || type == ICAL_XLICERRORTYPE_VCALPROPPARSEERROR;
}

// The first unreadable line of the file, recursively, or empty.
std::string FirstParseError(icalcomponent* c, std::vector<std::string>& notes) {
    // libical leaves each problem it met as an X-LIC-ERROR property on the component where it met
    // it, so a component's own errors are looked at before any child's.
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
        icalparameter* type = icalproperty_get_first_parameter(p, ICAL_XLICERRORTYPE_PARAMETER);
        std::string what = Text(icalproperty_get_xlicerror(p));
        // An empty value ("SUMMARY:") is legal text that libical drops.
        if (what.rfind("No value for ", 0) == 0) continue;
        // An error with no type counts as fatal. Notes from lesser errors found earlier stay in
        // `notes` even when a later error refuses the file.
        if (type == nullptr || IsFatal(icalparameter_get_xlicerrortype(type))) return what;
        notes.push_back("ignored: " + what);
    }
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k != nullptr;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT))
        if (std::string e = FirstParseError(k, notes); !e.empty()) return e;
    return {};
}

}  // namespace

ICalendarRead ReadICalendar(std::string_view text) {
    ICalendarRead out;
    // The cap is 32 << 20 bytes, so shifting it back by 20 gives 32 for the message.
    if (text.size() > kMaxICalendarBytes) {
        out.error = "larger than " + std::to_string(kMaxICalendarBytes >> 20) + " MiB";
        return out;
    }
    // The parser takes a C string, so a NUL would end the text there and drop the rest without a
    // word.
    if (text.find('\0') != std::string_view::npos) {
        out.error = "a NUL byte: not an iCalendar text";
        return out;
    }
    // With errors not fatal, libical records problems as X-LIC-ERROR properties instead of
    // stopping, and FirstParseError reads those properties.
    icalerror_set_errors_are_fatal(0);
    // A string_view need not end in NUL; the copy gives the parser one.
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
    // An error after any calendar clears every entry, including those taken from calendars read
    // before it.
    ical::EventReader reader(out);
    for (icalcomponent* cal : calendars) {
        reader.Calendar(cal);
        if (!out.error.empty()) {
            out.entries.clear();
            return out;
        }
    }
    // Sort key: the date, then all-day entries (no schedule) before timed ones, then the start
    // text. Zero-padded hh:mm sorts as time does, so "09:30" comes before "10:00". stable_sort
    // keeps the reader's order among equal keys.
    std::stable_sort(out.entries.begin(), out.entries.end(), [](const ImportedEntry& a, const ImportedEntry& b) {
        const auto key = [](const ImportedEntry& e) {
            return std::make_tuple(e.date, e.schedule.has_value(), e.schedule ? e.schedule->start : std::string());
        };
        return key(a) < key(b);
    });
    return out;
}

ICalendarRead ReadICalendarFile(const std::string& path) {
    // Binary mode keeps CR LF and every byte as it is.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        ICalendarRead out;
        out.error = "cannot open " + path;
        return out;
    }
    // Read at most one byte past the cap: a pipe or device has no size to ask for.
    std::string text;
    char chunk[1 << 16];
    // The loop stops once the text passes the cap. A 40 MiB file therefore stops at 32 MiB plus
    // one 64 KiB chunk, and ReadICalendar refuses it by size. A short last read still reports its
    // bytes through gcount.
    while (text.size() <= kMaxICalendarBytes && in.read(chunk, sizeof chunk).gcount() > 0)
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    return ReadICalendar(text);
}

}  // namespace pebble
