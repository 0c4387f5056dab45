#pragma once
// What a Japanese almanac prints under a date: the old lunisolar date (旧暦),
// its 六曜 and the 24 solar terms, for 1955-2100, reckoned in Japan Standard
// Time. The instants of the new moons and solar terms come from a table
// made by tools/lunisolar; the month numbering follows from them here.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace pebble {

class HolidayCalendar;

inline constexpr std::chrono::year kFirstAlmanacYear{1955};
inline constexpr std::chrono::year kLastAlmanacYear{2100};

// A date of the old calendar; a leap month repeats the number before it.
struct LunarDate {
    int month = 0;  // 1..12
    bool leap = false;
    int day = 0;  // 1..30

    bool operator==(const LunarDate&) const = default;
};

// In the order of the rule (month + day) mod 6.
enum class Rokuyo : int { kTaian = 0, kShakko, kSensho, kTomobiki, kSenbu, kButsumetsu };

// "大安" .. "仏滅" (UTF-8).
std::string_view RokuyoName(Rokuyo rokuyo);

struct AlmanacDay {
    LunarDate lunar;
    Rokuyo rokuyo = Rokuyo::kTaian;
    std::string_view solarTerm;  // "冬至" on the day of a term, else empty (UTF-8)

    bool operator==(const AlmanacDay&) const = default;
};

// The almanac of one date; none outside 1955-2100.
std::optional<AlmanacDay> AlmanacOf(const std::chrono::year_month_day& date);

// The almanac of every day of a month at the cost of about two lookups;
// `length` is 0 outside 1955-2100. Day d is days[d - 1].
struct AlmanacMonth {
    std::array<AlmanacDay, 31> days{};
    int length = 0;
};
AlmanacMonth AlmanacMonthOf(const std::chrono::year_month& month);

// "旧11月5日" or "旧閏11月5日" (UTF-8).
std::string LunarDateText(const LunarDate& lunar);

// "旧11月5日　大安", with "　冬至" on the day of a term (UTF-8).
std::string AlmanacLine(const AlmanacDay& day);

// What a wall calendar prints under a date: the holiday's name on a day off,
// then its almanac line, joined by `separator`; either may be missing, so
// the text may be empty (UTF-8).
std::string DayNotes(const std::chrono::year_month_day& date, const HolidayCalendar& holidays,
                     std::string_view separator);

}  // namespace pebble
