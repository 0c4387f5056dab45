/*
 * Builds dates, months and local times from plain numbers through std::chrono's year/month/day
 * operators, so test data reads as it is written.
 */
#pragma once
// Dates written as numbers in tests.
#include "core/calendar/clock.hpp"
#include "core/calendar/date.hpp"

namespace pebble {

inline constexpr Date Ymd(int year, int month, int day) { return std::chrono::year{year} / month / day; }
inline constexpr YearMonth Ym(int year, int month) { return std::chrono::year{year} / month; }
inline constexpr LocalTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return LocalTime{Ymd(year, month, day), hour, minute, second};
}

}  // namespace pebble
