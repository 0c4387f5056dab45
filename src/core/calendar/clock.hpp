#pragma once
// The clock is injected so that tests can fix "now"; the bar uses SystemClock.
#include <optional>

namespace pebble {

struct LocalTime {
    int year = 0;
    int month = 0;   // 1..12
    int day = 0;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;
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

}  // namespace pebble
