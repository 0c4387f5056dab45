/*
 * Read looks the path up in the most-recently-used list. A hit needs the file's identity now,
 * taken by stat before any read, and the holiday calendar to equal the stored ones. The hit moves
 * to the front and its month is copied out. Otherwise the old entry goes, the reader runs, and
 * only a successful read of a regular file changed longer than `settle` ago is stored, evicting
 * the least recently used one beyond capacity.
 */
#include "core/data/month_cache.hpp"

#include <sys/stat.h>

#include <ctime>
#include <optional>

#include "core/data/month_file.hpp"

namespace pebble {

namespace {

constexpr long long kNsPerSecond = 1000000000LL;

// Whole nanoseconds: 3 s and 500 ns give 3000000500.
long long Ns(const struct timespec& t) { return static_cast<long long>(t.tv_sec) * kNsPerSecond + t.tv_nsec; }

std::optional<MonthCache::FileIdentity> IdentityOf(const std::string& path) {
    struct stat st {};
    // A missing file or a directory has no identity, so it is never served from the cache or
    // stored in it.
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return MonthCache::FileIdentity{st.st_dev, st.st_ino, st.st_size, Ns(st.st_mtim), Ns(st.st_ctim)};
}

bool Settled(const MonthCache::FileIdentity& identity, std::chrono::nanoseconds settle) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // With the default 2 s, a file whose change time is 1 s old is not settled; one changed 3 s
    // ago is.
    return identity.ctimeNs < Ns(now) - settle.count();
}

}  // namespace

MonthCache::MonthCache(Reader read, std::size_t capacity, std::chrono::nanoseconds settle)
    : read_(read ? std::move(read) : Reader(ReadMonthFile)), capacity_(capacity), settle_(settle) {}

MonthRead MonthCache::Read(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                           const HolidayCalendar& holidays) {
    const std::string path = MonthFilePath(folder, monthKey);
    // Taken before the read: a change during the read leaves a newer identity behind.
    const std::optional<FileIdentity> identity = IdentityOf(path);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->path != path) continue;
        if (identity && it->identity == *identity && it->holidays == holidays) {
            // splice moves the entry without copying it, keeping the list ordered by use.
            entries_.splice(entries_.begin(), entries_, it);
            out = entries_.front().month;
            return entries_.front().read;
        }
        // A stale entry is dropped even if the new read will not be stored.
        entries_.erase(it);
        break;
    }
    MonthRead read = read_(folder, monthKey, out, holidays);
    // A capacity of 0 stores nothing.
    if (read && identity && Settled(*identity, settle_) && capacity_ > 0) {
        entries_.push_front(Entry{path, *identity, holidays, out, read});
        if (entries_.size() > capacity_) entries_.pop_back();
    }
    return read;
}

}  // namespace pebble
