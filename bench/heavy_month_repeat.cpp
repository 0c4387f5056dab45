// Reads or saves the heavy month a given number of times after one warm-up
// read, for instruction counts under callgrind: the difference between a
// run with 11 and one with 1, over 10, is the cost of one.
//
//   heavy_month_repeat read|write|save COUNT
//
// write: from a model made in memory, so each save first reads the file it
// replaces, as the write benchmark does; save: from the model read from the
// file, as the editor saves, which the file's stamp spares that read.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/heavy_month.hpp"
#include "core/data/month_file.hpp"

int main(int argc, char** argv) {
    using namespace pebble;
    using namespace pebble::bench;
    const std::string_view what = argc == 3 ? argv[1] : "";
    if (what != "read" && what != "write" && what != "save") {
        std::fprintf(stderr, "usage: %s read|write|save COUNT\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    TempDataFolder folder;
    const DateInfo date = HeavyMonthDate(1);
    const MonthSchedule made = HeavyMonth();
    const HolidayCalendar holidays;
    const std::string& dir = folder.Path();
    MonthSchedule month;
    if (!WriteHeavyMonthFile(dir) || !ReadMonthFile(dir, MonthKey(MonthOf(date.date)), month, holidays)) return 1;
    for (int i = 0; i < count; ++i) {
        const bool done =
            what == "read"    ? static_cast<bool>(ReadMonthFile(dir, MonthKey(MonthOf(date.date)), month, holidays))
            : what == "write" ? static_cast<bool>(WriteMonthFile(dir, made, MonthOf(date.date), holidays))
                              : static_cast<bool>(WriteMonthFile(dir, month, MonthOf(date.date), holidays));
        if (!done) return 1;
    }
    return month.Size() == kHeavyDays ? 0 : 1;
}
