/*
 * Converts between an event's VALARM and a time schedule's timer flag and lead in minutes.
 * ReadAlarm reads only the first alarm, turning an absolute or start-relative trigger into minutes
 * before the start, and falls back to the event's kBeforeProp value when no alarm switched the
 * timer on. TriggerBefore builds the start-relative trigger written on export.
 */
#include "core/ical/ical_alarm.hpp"

#include <algorithm>
#include <climits>

#include "core/ical/ical_handle.hpp"
#include "core/ical/ical_time.hpp"
#include "core/text/number.hpp"

namespace pebble::ical {

void ReadAlarm(icalcomponent* ev, icaltimetype start, icalcomponent* calendar, TimeSchedule& ts,
               std::vector<std::string>& notes) {
    int n = 0;
    for (icalcomponent* a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a != nullptr;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
        // Only the first alarm is read; the note is made once, when a second alarm is met.
        if (++n > 1) {
            notes.emplace_back("only the first alarm is kept");
            break;
        }
        icalproperty* p = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (p == nullptr) {
            notes.emplace_back("an alarm without TRIGGER is not imported");
            continue;
        }
        const icaltriggertype trigger = icalproperty_get_trigger(p);
        long long seconds = 0;
        if (!icaltime_is_null_time(trigger.time)) {
            // An absolute trigger is measured from the event's start: an alarm at 09:50 for a
            // 10:00 start gives -600 seconds.
            seconds = static_cast<long long>(Seconds(Zoned(trigger.time, p, calendar))) - Seconds(start);
        } else {
            icalparameter* related = icalproperty_get_first_parameter(p, ICAL_RELATED_PARAMETER);
            if (related != nullptr && icalparameter_get_related(related) == ICAL_RELATED_END) {
                notes.emplace_back("an alarm relative to the end is not imported");
                continue;
            }
            seconds = icaldurationtype_as_int(trigger.duration);
        }
        // Negated, the seconds become the lead, and rounding up to whole minutes moves the alarm
        // earlier: a trigger of -90 seconds gives a lead of 2 minutes.
        if (seconds % 60 != 0) notes.emplace_back("the alarm is moved to the whole minute before");
        ts.notify = true;
        // The month file keeps a 32-bit count of minutes.
        ts.before = std::clamp(std::chrono::ceil<std::chrono::minutes>(std::chrono::seconds{-seconds}),
                               std::chrono::minutes{INT_MIN}, std::chrono::minutes{INT_MAX});
    }
    // A lead stored for a timer that was off is restored with notify left false; the number is the
    // leading integer of its text.
    if (!ts.notify && HasX(ev, kBeforeProp)) ts.before = std::chrono::minutes{LeadingInt(XValue(ev, kBeforeProp))};
}

icaltriggertype TriggerBefore(std::chrono::minutes before) {
    // Negating the lead gives a trigger before the start: 10 minutes become -600 seconds.
    const long long seconds = std::chrono::duration_cast<std::chrono::seconds>(-before).count();
    icaltriggertype trigger{};
    trigger.time = icaltime_null_time();
    trigger.duration = icaldurationtype_from_int(static_cast<int>(std::clamp<long long>(seconds, -INT_MAX, INT_MAX)));
    return trigger;
}

}  // namespace pebble::ical
