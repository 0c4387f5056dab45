// Reads or saves the heavy month a given number of times after one warm-up
// read, for instruction counts under callgrind: the difference between a
// run with 11 and one with 1, over 10, is the cost of one. Each save
// replaces the existing file from a model without origin, as the write
// benchmark does.
//
//   heavy_month_repeat read|write COUNT
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "bench/heavy_month.hpp"
#include "core/data/month_file.hpp"

int main(int argc, char** argv) {
    using namespace pebble;
    using namespace pebble::bench;
    const std::string_view what = argc == 3 ? argv[1] : "";
    if (what != "read" && what != "write") {
        std::fprintf(stderr, "usage: %s read|write COUNT\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    TempDataFolder folder;
    const DateInfo date = HeavyMonthDate(1);
    MonthSchedule month;
    if (!WriteHeavyMonthFile() || !ReadMonthFile(date.monthKey, month)) return 1;
    for (int i = 0; i < count; ++i) {
        const bool done = what == "read" ? static_cast<bool>(ReadMonthFile(date.monthKey, month))
                                         : static_cast<bool>(WriteMonthFile(std::as_const(month), date, kHeavyDays));
        if (!done) return 1;
    }
    return month.Size() == kHeavyDays ? 0 : 1;
}
