#pragma once
// The clock is injected so that tests can fix "now"; the bar uses SystemClock.
#include <optional>

#include "core/calendar/date.hpp"
#include "core/calendar/warning.hpp"

namespace pebble {

struct LocalTime {
    Date date{};
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;

    // clang-tidy 14 reads the 0 its defaulted <=> compares with as a null pointer.
    auto operator<=>(const LocalTime&) const = default;  // NOLINT(modernize-use-nullptr)
};

class Clock {
public:
    virtual ~Clock() = default;
    // The local time now, or nothing when the system cannot convert it.
    virtual std::optional<LocalTime> Now() const = 0;
};

class SystemClock final : public Clock {
public:
    std::optional<LocalTime> Now() const override;
};

// Today's date from the clock. A clock that cannot give the local time shows
// the weekday warning and gives none.
std::optional<Date> ReadToday(const Clock& clock, const WarningSink& warn);

}  // namespace pebble
