#pragma once
// The month file "<month key>.xml" in the data folder: the stored form of a
// MonthSchedule, also shown by a browser through "monthSchedule.xsl".
#include <cstddef>
#include <string>

#include "core/calendar/date.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/last_save.hpp"
#include "core/data/month_schedule.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

// The longest text (memo, schedule message, name) a save stores of a day
// the program changed; a day as read is written back whatever its length.
inline constexpr std::size_t kMaxStoredText = std::size_t{1} << 20;

// The first line of what the user hears of a month file that is there but
// cannot be read.
inline constexpr const char* kMonthNotRead = "予定ファイルを読めません．";

// The month's file in the data folder `folder`.
std::string MonthFilePath(const std::string& folder, const std::string& monthKey);

// The colour names a day without a record is written with.
inline constexpr const char* kDefaultButtonName = "normal";
const char* DefaultFontName(const Date& date, const HolidayCalendar& holidays);

enum class MonthFileState {
    Read,
    Missing,
    Unreadable,  // no rights, not a regular file, too large
    Malformed,   // not a month file we can parse
};

struct MonthRead {
    MonthFileState state = MonthFileState::Missing;
    bool strayBytes = false;  // bytes without a character, kept as they were
    std::string error;        // for Unreadable and Malformed, why (UTF-8)
    explicit operator bool() const { return state == MonthFileState::Read; }
};

// Empties `out` and fills it from the month's file in `folder`; `out` stays
// empty unless the file was read. A day without a record counts as its
// default colours under `holidays` when a later save merges.
MonthRead ReadMonthFile(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                        const HolidayCalendar& holidays);

// What the user should hear of a read (UTF-8), or "" when all is well: a
// file that is there but cannot be read or does not parse, with the reason,
// or one holding stray bytes.
std::string MonthReadNotice(const MonthRead& read, const std::string& path);

// Writes every day of `month` into `folder`,
// replacing the file; a day without a record gets its default colours under
// `holidays`. When another program wrote the file since `schedule` was read, its
// changes to the days `schedule` left alone are taken in first (so
// `schedule` ends as the file now holds it); a day both changed refuses the
// save. A file that is there but cannot be read or does not parse is left
// alone and the save refused (`fileNotRead` for one that does not parse:
// the user may set it aside, below, and start the month afresh). A text
// longer than kMaxStoredText in a day the program changed is refused before
// anything is written. A save is remembered in `lastSave`, when given.
SaveResult WriteMonthFile(const std::string& folder, MonthSchedule& schedule, const YearMonth& month,
                          const HolidayCalendar& holidays, LastSave* lastSave = nullptr);
// The same for a caller that keeps no model: a copy is saved.
inline SaveResult WriteMonthFile(const std::string& folder, const MonthSchedule& schedule, const YearMonth& month,
                                 const HolidayCalendar& holidays) {
    MonthSchedule copy = schedule;
    return WriteMonthFile(folder, copy, month, holidays);
}

// Where a month file that does not parse would be kept to start the month
// afresh: "<path>.unreadable-YYYYMMDDhhmmss", a name not yet taken.
std::string UnreadableAsideName(const std::string& path);
// Moves it there, if it still does not parse; the next save starts afresh.
SaveResult SetUnreadableAside(const std::string& path, const std::string& aside);

}  // namespace pebble
