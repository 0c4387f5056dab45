// Display-free costs of the bar: the heavy month file, a month's set-up and
// the alarm table.
#include <benchmark/benchmark.h>

#include "bench/heavy_month.hpp"
#include "core/alarm/alarm_table.hpp"
#include "core/calendar/lunisolar.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/month_file.hpp"

namespace pebble::bench {
namespace {

void BM_ReadHeavyMonthFile(benchmark::State& state) {
    TempDataFolder folder;
    const DateInfo date = HeavyMonthDate(1);
    if (!WriteHeavyMonthFile(folder.Path())) state.SkipWithError("cannot write the month file");
    MonthSchedule read;
    for (auto _ : state) {
        ReadMonthFile(folder.Path(), MonthKey(MonthOf(date.date)), read, HolidayCalendar{});
        benchmark::DoNotOptimize(read);
    }
    if (read.Size() != kHeavyDays) state.SkipWithError("the month file did not read back");
}
BENCHMARK(BM_ReadHeavyMonthFile);

// Each save replaces an existing, readable file, as the editor's saves do.
void BM_WriteHeavyMonthFile(benchmark::State& state) {
    TempDataFolder folder;
    const MonthSchedule month = HeavyMonth();
    const DateInfo date = HeavyMonthDate(1);
    for (auto _ : state) {
        if (!WriteMonthFile(folder.Path(), month, MonthOf(date.date), HolidayCalendar{}))
            state.SkipWithError("cannot write the month file");
    }
}
BENCHMARK(BM_WriteHeavyMonthFile);

void BM_SetUpMonth(benchmark::State& state) {
    MonthCalendar cal;
    cal.year = kHeavyYear;
    cal.month = kHeavyMonth;
    cal.day = 1;
    for (auto _ : state) {
        SetUpMonth(cal, HolidayCalendar{});
        benchmark::DoNotOptimize(cal);
    }
}
BENCHMARK(BM_SetUpMonth);

// The old calendar, 六曜 and terms of a whole month, as a month change with
// 六曜 in the cells computes them; months step through 1955-2100.
void BM_AlmanacMonth(benchmark::State& state) {
    int index = 0;
    for (auto _ : state) {
        const std::chrono::year_month month{std::chrono::year{1955 + index / 12},
                                            std::chrono::month{static_cast<unsigned>(index % 12 + 1)}};
        benchmark::DoNotOptimize(AlmanacMonthOf(month));
        index = (index + 7) % (146 * 12);
    }
}
BENCHMARK(BM_AlmanacMonth);

// Early in the morning every switched-on schedule of the day is still ahead.
void BM_RebuildAlarmTable(benchmark::State& state) {
    const MonthSchedule month = HeavyMonth();
    const DateInfo today = HeavyMonthDate(15);
    const LocalTime now{kHeavyYear, kHeavyMonth, 15, 7, 0, 0};
    AlarmTable table;
    for (auto _ : state) {
        RebuildAlarmTable(table, now, DayKey(today.date), month);
        benchmark::DoNotOptimize(table);
    }
    if (table.size() != kSchedulesPerDay / 2) state.SkipWithError("unexpected alarm count");
}
BENCHMARK(BM_RebuildAlarmTable);

}  // namespace
}  // namespace pebble::bench
