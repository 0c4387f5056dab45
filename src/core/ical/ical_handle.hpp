#pragma once
// Ownership of libical's components and the strings it hands out.
#include <libical/ical.h>

#include <algorithm>
#include <chrono>
#include <climits>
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

// The trigger of an alarm `before` ahead of the start. libical counts it in
// int seconds: a lead longer than that holds is cut to the longest it holds.
inline icaltriggertype TriggerBefore(std::chrono::minutes before) {
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(-before).count();
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(static_cast<int>(std::clamp<long long>(seconds, -INT_MAX, INT_MAX)));
    return trigger;
}

// Property names of our own, so that a round trip keeps what iCalendar has
// no field for.
inline constexpr const char* kButtonNameProp = "X-PEBBLECAL-BUTTONNAME";
inline constexpr const char* kFontNameProp = "X-PEBBLECAL-FONTNAME";
inline constexpr const char* kBeforeProp = "X-PEBBLECAL-BEFORE";

}  // namespace pebble::ical
