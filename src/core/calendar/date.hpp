#pragma once
// The date vocabulary of every layer: a day is a std::chrono::year_month_day,
// a month a std::chrono::year_month, so that a day, a month and a weekday
// cannot be swapped for one another. Nothing here knows of holidays.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

using Date = std::chrono::year_month_day;
using YearMonth = std::chrono::year_month;

// The plain numbers, for texts and the files' fields.
constexpr int Number(std::chrono::year year) { return static_cast<int>(year); }
constexpr int Number(std::chrono::month month) { return static_cast<int>(static_cast<unsigned>(month)); }
constexpr int Number(std::chrono::day day) { return static_cast<int>(static_cast<unsigned>(day)); }

constexpr YearMonth MonthOf(const Date& date) { return date.year() / date.month(); }
// Day `day` of `month`; a number that names no day of it makes a date that
// is not ok().
constexpr Date DayOf(const YearMonth& month, int day) { return month / std::chrono::day(static_cast<unsigned>(day)); }

// Days in the month; 0 for a month outside 1..12.
constexpr int MonthLength(const YearMonth& month) { return month.ok() ? Number((month / std::chrono::last).day()) : 0; }

// The files store a weekday as its number (weekPoint).
enum class Weekday : int { kSunday = 0, kMonday, kTuesday, kWednesday, kThursday, kFriday, kSaturday };
constexpr int WeekdayNumber(Weekday weekday) { return static_cast<int>(weekday); }
// The weekday `days` after `from` (before it when negative).
constexpr Weekday WeekdayAfter(Weekday from, int days) {
    return static_cast<Weekday>(((WeekdayNumber(from) + days) % 7 + 7) % 7);
}
// The weekday of a date; a day beyond its month (or day 0) counts on from
// day 1, and a month beyond 12 (or 0) from January, as mktime would.
Weekday WeekdayOf(const Date& date);
// "日" .. "土" (UTF-8).
std::string_view WeekdayName(Weekday weekday);

// "200503": a month's key, which names its file.
std::string MonthKey(const YearMonth& month);
// "20050321": a day's key in the month's records.
std::string DayKey(const Date& date);
// The month of a key "YYYYMM" (six digits, month 01..12); none for any other text.
std::optional<YearMonth> ParseMonthKey(std::string_view key);

}  // namespace pebble
