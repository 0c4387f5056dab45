/*
 * Builds and splits the "hh:mm" texts of the editor's time-schedule inputs, orders one day's
 * schedules by their start text and turns one schedule into the six texts of a list row; the
 * functions share no state.
 */
#include "core/dialog_logic/time_schedule_list.hpp"

#include <utility>

#include "core/text/number.hpp"
#include "core/text/sjis.hpp"

namespace pebble {

namespace {
std::string Padded(std::string_view part) {
    std::string text(part);
    // Only a one-character part is padded, so ComposeTime("9", "5") gives "09:05" while "" and
    // "123" pass unchanged.
    if (text.size() == 1) text.insert(text.begin(), '0');
    return text;
}
}  // namespace

std::string ComposeTime(std::string_view hour, std::string_view minute) { return Padded(hour) + ":" + Padded(minute); }

std::string HourPart(const std::string& time) { return time.substr(0, 2); }

// A text of two characters or fewer is returned whole rather than cut, so "5" stays "5".
std::string MinutePart(const std::string& time) { return time.size() <= 2 ? time : time.substr(time.size() - 2); }

void SortDaySchedules(std::vector<TimeSchedule>& schedules) {
    for (std::size_t i = 0; i + 1 < schedules.size(); ++i) {
        for (std::size_t j = i + 1; j < schedules.size(); ++j) {
            if (MbsCompare(schedules[i].start, schedules[j].start) > 0) std::swap(schedules[i], schedules[j]);
        }
    }
}

std::array<std::string, 6> TimeScheduleRow(const TimeSchedule& schedule) {
    return {HalfWidthDigits(schedule.start),
            HalfWidthDigits(schedule.end),
            schedule.notify ? "ON" : "OFF",
            std::to_string(schedule.before.count()),
            schedule.attribute,
            schedule.message};
}

}  // namespace pebble
