#pragma once
// Test double: "now" is whatever the test sets.
#include <optional>

#include "core/calendar/clock.hpp"

namespace pebble {

class FixedClock final : public Clock {
public:
    explicit FixedClock(std::optional<LocalTime> now) : now_(now) {}
    void Set(std::optional<LocalTime> now) { now_ = now; }
    std::optional<LocalTime> Now() const override { return now_; }

private:
    std::optional<LocalTime> now_;
};

}  // namespace pebble
