#pragma once
// The month file "<month key>.xml" in the data folder: the stored form of a
// MonthSchedule, also shown by a browser through "monthSchedule.xsl".
#include <string>

#include "core/calendar/date_info.hpp"
#include "core/data/month_schedule.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

std::string MonthFilePath(const std::string& monthKey);

// The colour names a day without a record is written with.
inline constexpr const char* kDefaultButtonName = "normal";
const char* DefaultFontName(int year, int month, int day);

// Empties `out` and fills it from the month's file. False, with `out` empty,
// when the file is missing or cannot be read as XML.
bool ReadMonthFile(const std::string& monthKey, MonthSchedule& out);

// Writes every day 1..monthLength of the edited date's month, replacing the
// file. A file that exists but cannot be read is first kept beside it as
// "<name>.unreadable-YYYYMMDDhhmmss".
SaveResult WriteMonthFile(const MonthSchedule& schedule, const DateInfo& edited, int monthLength);

// True while the file is still just as this process saved it last: known
// to parse, and not changed by anyone else since.
bool IsOwnLastSave(const std::string& path);

}  // namespace pebble
