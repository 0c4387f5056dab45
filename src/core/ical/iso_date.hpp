#pragma once
#include <cstdio>
#include <string>

#include "core/calendar/date.hpp"

namespace pebble {

// "YYYY-MM-DD", how reports name a day.
inline std::string IsoDate(const Date& date) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", Number(date.year()), Number(date.month()), Number(date.day()));
    return buf;
}

}  // namespace pebble
