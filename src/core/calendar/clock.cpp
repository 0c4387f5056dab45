/*
 * Reads the local date and time from the system, and turns a failed read into the weekday warning
 * and no date.
 */
#include "core/calendar/clock.hpp"

#include <ctime>

namespace pebble {

std::optional<LocalTime> SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    // time() signals failure with -1. tm_year counts from 1900 and tm_mon from 0, hence the
    // offsets below.
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &tm) == nullptr) return std::nullopt;
    const Date date = std::chrono::year{tm.tm_year + 1900} / (tm.tm_mon + 1) / tm.tm_mday;
    return LocalTime{date, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::optional<Date> ReadToday(const Clock& clock, const WarningSink& warn) {
    const auto now = clock.Now();
    if (!now) {
        if (warn) warn(kWeekdayWarning);
        return std::nullopt;
    }
    return now->date;
}

}  // namespace pebble
