/*
 * Computes weekdays and the fixed-width keys that name month files and day records, and parses a
 * month key back.
 */
#include "core/calendar/date.hpp"

#include <array>
#include <cstdio>

namespace pebble {

Weekday WeekdayOf(const Date& date) {
    std::chrono::year year = date.year();
    auto month = static_cast<unsigned>(date.month());
    // An unsigned month can only be out of range as 0 or above 12. Month 0 becomes December of the
    // year before; month 14 becomes February of the next year ((14-1)/12 = 1, (14-1)%12+1 = 2).
    if (month == 0) {
        year -= std::chrono::years{1};
        month = 12;
    } else if (month > 12) {
        year += std::chrono::years{(month - 1) / 12};
        month = (month - 1) % 12 + 1;
    }
    const std::chrono::sys_days first{year / std::chrono::month{month} / 1};
    // Adding day-1 days to the 1st lets day 0 land on the previous month's last day. c_encoding
    // gives Sunday as 0, matching Weekday.
    const std::chrono::weekday weekday{first + std::chrono::days{Number(date.day()) - 1}};
    return static_cast<Weekday>(weekday.c_encoding());
}

std::string_view WeekdayName(Weekday weekday) {
    static constexpr std::array<std::string_view, 7> kNames{"日", "月", "火", "水", "木", "金", "土"};
    return kNames[static_cast<std::size_t>(WeekdayNumber(weekday))];
}

std::string MonthKey(const YearMonth& month) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d", Number(month.year()), Number(month.month()));
    return buf;
}

std::string DayKey(const Date& date) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", Number(date.year()), Number(date.month()), Number(date.day()));
    return buf;
}

std::optional<YearMonth> ParseMonthKey(std::string_view key) {
    if (key.size() != 6) return std::nullopt;
    int number = 0;
    for (const char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + (c - '0');
    }
    // "200503" gives 200503, which splits into year 2005 and month 3. "000012" (year 0) and
    // "200513" are rejected below.
    const YearMonth month{std::chrono::year{number / 100}, std::chrono::month{static_cast<unsigned>(number % 100)}};
    if (number / 100 < 1 || !month.ok()) return std::nullopt;
    return month;
}

}  // namespace pebble
