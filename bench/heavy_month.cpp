/*
 * Builds the benchmarks' heavy month in memory and on disk. HeavyMonth fills every day of a month
 * of kHeavyYear with one memo and kSchedulesPerDay half-hourly schedules, all texts in Shift JIS.
 * WriteHeavyMonthFile saves that model through WriteMonthFile, and TempDataFolder makes and later
 * removes the folder the file goes into.
 */
#include "bench/heavy_month.hpp"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "core/data/month_file.hpp"
#include "core/text/encoding.hpp"
#include "tests/support/month_builder.hpp"

namespace pebble::bench {

namespace {
std::string Hhmm(int minutes) {
    char buf[8];
    // Hours wrap at 24 to keep the "HH:MM" form; the last schedule, i = 19, ends at 480 + 570 + 25
    // = 1075 minutes, "17:55".
    std::snprintf(buf, sizeof buf, "%02d:%02d", (minutes / 60) % 24, minutes % 60);
    return buf;
}
}  // namespace

DateInfo HeavyMonthDate(int day, int month) { return HolidayCalendar{}.Describe(Ymd(kHeavyYear, month, day)); }

MonthSchedule HeavyMonth(int month) {
    const std::string attribute = Utf8ToSjis("仕事・打ち合わせ");
    const std::string message = Utf8ToSjis("会議室Ａで定例会議（資料を持参すること）");
    const std::string memo = Utf8ToSjis("今日の予定：\r\n買い物リスト　牛乳、卵、パン\r\n締め切りに注意");
    MonthSchedule schedule;
    for (int d = 1; d <= MonthLength(Ym(kHeavyYear, month)); ++d) {
        DayRecord& day = test::AddDay(schedule, Ymd(kHeavyYear, month, d), d % 3 == 0 ? Utf8ToSjis("薄い青") : "normal",
                                      d % 2 == 0 ? "Sunday" : "normal");
        day.memo = memo;
        for (int i = 0; i < kSchedulesPerDay; ++i) {
            TimeSchedule ts;
            ts.start = Hhmm(8 * 60 + i * 30);
            ts.end = Hhmm(8 * 60 + i * 30 + 25);
            ts.attribute = attribute;
            // The index suffix makes each message of a day different from the others.
            ts.message = message + std::to_string(i);
            // Only odd-numbered schedules notify, which is half of kSchedulesPerDay per day; the
            // alarm benchmark checks for that count.
            ts.notify = i % 2 != 0;
            ts.before = std::chrono::minutes{(i % 4) * 5};
            day.timeSchedules.push_back(ts);
        }
    }
    return schedule;
}

bool WriteHeavyMonthFile(const std::string& folder, int month) {
    return static_cast<bool>(
        WriteMonthFile(folder, HeavyMonth(month), MonthOf(HeavyMonthDate(1, month).date), HolidayCalendar{}));
}

TempDataFolder::TempDataFolder() {
    char pattern[] = "/tmp/pebble-bench.XXXXXX";
    // If mkdtemp fails, path_ stays empty.
    if (const char* made = mkdtemp(pattern)) path_ = made;
}

TempDataFolder::~TempDataFolder() {
    std::error_code ignored;
    // This is the error_code overload, so a failed removal does not throw from the destructor.
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace pebble::bench
