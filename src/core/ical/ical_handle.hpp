#pragma once
// Ownership of libical's components and the strings it hands out.
#include <libical/ical.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pebble::ical {

struct ComponentFree {
    void operator()(icalcomponent* c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

// The text form of a component, CR LF lines folded at 75 octets.
inline std::string AsText(icalcomponent* c) {
    char* text = icalcomponent_as_ical_string_r(c);
    std::string out = text != nullptr ? text : "";
    std::free(text);
    return out;
}

// A text libical hands out, which may be null.
inline std::string Text(const char* s) { return s != nullptr ? s : ""; }

// The value of the X property `name` of `c`, or empty.
inline std::string XValue(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (Text(icalproperty_get_x_name(p)) == name) return Text(icalproperty_get_x(p));
    return {};
}

inline bool HasX(icalcomponent* c, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(c, ICAL_X_PROPERTY); p != nullptr;
         p = icalcomponent_get_next_property(c, ICAL_X_PROPERTY))
        if (Text(icalproperty_get_x_name(p)) == name) return true;
    return false;
}

// Property names of our own, so that a round trip keeps what iCalendar has
// no field for.
inline constexpr const char* kButtonNameProp = "X-PEBBLECAL-BUTTONNAME";
inline constexpr const char* kFontNameProp = "X-PEBBLECAL-FONTNAME";
inline constexpr const char* kBeforeProp = "X-PEBBLECAL-BEFORE";

}  // namespace pebble::ical
