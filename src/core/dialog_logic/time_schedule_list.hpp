#pragma once
// What the editor's time-schedule group computes: the "hh:mm" texts it
// composes, the order it keeps and the texts of a list row.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/month_schedule.hpp"

namespace pebble {

// Hour and minute texts joined by ":"; a one-character part gets a leading
// "0". Anything else is taken as typed ("75" stays "75").
std::string ComposeTime(std::string_view hour, std::string_view minute);

// Hour part of a stored "hh:mm" (its first two characters) and minute part
// (its last two), as the editor copies a picked schedule into its inputs.
std::string HourPart(const std::string& time);
std::string MinutePart(const std::string& time);

// Exchange sort by start text: for each i, every later j with a smaller start
// is swapped into place. Equal starts are never compared with each other but
// may change order through other swaps: [B1, B2, A] becomes [A, B2, B1].
void SortDaySchedules(std::vector<TimeSchedule>& schedules);

// Texts of a list-view row: start, end (full-width digits as ASCII), "ON"/"OFF",
// before, attribute, message.
std::array<std::string, 6> TimeScheduleRow(const TimeSchedule& schedule);

}  // namespace pebble
