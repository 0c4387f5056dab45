#pragma once
#include <cstdio>
#include <string>

namespace pebble {

// "YYYY-MM-DD", how reports name a day.
inline std::string IsoDate(int year, int month, int day) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

}  // namespace pebble
