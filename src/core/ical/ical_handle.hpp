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

// Property names of our own, so that a round trip keeps what iCalendar has
// no field for.
inline constexpr const char* kButtonNameProp = "X-PEBBLECAL-BUTTONNAME";
inline constexpr const char* kFontNameProp = "X-PEBBLECAL-FONTNAME";
inline constexpr const char* kBeforeProp = "X-PEBBLECAL-BEFORE";

}  // namespace pebble::ical
