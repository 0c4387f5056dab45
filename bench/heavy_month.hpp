#pragma once
// The heavy month of the benchmarks: every day of a month of 2005 with 20
// time schedules, Japanese attribute, message and memo texts, colour names.
#include <string>

#include "core/calendar/date_info.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble::bench {

inline constexpr int kHeavyYear = 2005;
inline constexpr int kHeavyMonth = 3;
inline constexpr int kHeavyDays = 31;  // of March
inline constexpr int kSchedulesPerDay = 20;

MonthSchedule HeavyMonth(int month = kHeavyMonth);
DateInfo HeavyMonthDate(int day, int month = kHeavyMonth);
// Writes the heavy month's file into the data folder `folder`.
bool WriteHeavyMonthFile(const std::string& folder, int month = kHeavyMonth);

// A fresh data folder (month files are read and written there); removed with
// everything in it when the object goes.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace pebble::bench
