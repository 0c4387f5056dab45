#pragma once
// The last few months read, each kept with the identity of its file (device,
// inode, size, modification and change times). A month whose file still has
// that identity is copied out without reading the file again; any write to
// the file, by this or another program, changes the identity.
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <string>

#include "core/data/month_file.hpp"
#include "core/data/month_schedule.hpp"

namespace pebble {

class MonthCache {
public:
    // As ReadMonthFile, which is the default.
    using Reader = std::function<MonthRead(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                                           const HolidayCalendar& holidays)>;

    // A file changed less than `settle` ago is read every time: file times
    // tick coarsely, so a second change within the same tick could keep them.
    explicit MonthCache(Reader read = {}, std::size_t capacity = 4,
                        std::chrono::nanoseconds settle = std::chrono::seconds(2));

    // As the reader; a month taken from the cache reports the read that
    // filled it. A month read under other holidays is read again (its merge
    // base depends on them).
    MonthRead Read(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                   const HolidayCalendar& holidays);

    struct FileIdentity {
        unsigned long long device = 0, inode = 0;
        long long size = 0, mtimeNs = 0, ctimeNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };

private:
    struct Entry {
        std::string path;
        FileIdentity identity;
        HolidayCalendar holidays;
        MonthSchedule month;
        MonthRead read;
    };

    Reader read_;
    std::size_t capacity_;
    std::chrono::nanoseconds settle_;
    std::list<Entry> entries_;  // most recently used first
};

}  // namespace pebble
