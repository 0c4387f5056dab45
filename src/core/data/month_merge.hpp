#pragma once
// What a month file held when it was read, day by day, and the three-way
// merge of another writer's changes against it.
#include <cstdint>
#include <optional>
#include <string>

#include "core/calendar/date.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/atomic_file.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

// A digest of a day as the file stores it: equal digests, same stored day.
// It runs over every text at each read and save, so it copies none.
std::uint64_t DayDigest(const DayRecord* rec, const Date& date, const HolidayCalendar& holidays);

// The digests of the days of `schedule`, the month `monthKey`, and the
// file's stamp they were read with or saved as.
MonthOrigin OriginOf(const MonthSchedule& schedule, const std::string& monthKey, std::optional<FileStamp> stamp,
                     const HolidayCalendar& holidays);

// Another writer's changes taken into `mine`, day by day, against what
// `mine` was read from; false when a day changed on both sides.
bool TakeTheirChanges(MonthSchedule& mine, const MonthSchedule& theirs, const YearMonth& month,
                      const MonthOrigin& origin, std::string& clashes, const HolidayCalendar& holidays);

}  // namespace pebble
