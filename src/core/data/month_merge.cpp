/*
 * A three-way merge of a month, day by day. DayDigest hashes the stored form of a day. OriginOf
 * keeps one digest per day of the month, with the file stamp, as the base. TakeTheirChanges
 * compares that base with this program's day and the file's day to take in the other writer's
 * changes or report clashing days.
 */
#include "core/data/month_merge.hpp"

#include <charconv>
#include <string_view>

#include "core/data/stored_day.hpp"
#include "core/text/line_breaks.hpp"

namespace pebble {

std::uint64_t DayDigest(const DayRecord* rec, const Date& date, const HolidayCalendar& holidays) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    const auto mixBytes = [&h](std::string_view bytes) {
        for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    };
    const auto mix = [&mixBytes](std::string_view bytes) {
        char length[24];
        // Each field is fed with its length prefixed, as in "2:ab", so ("a","bc") and ("ab","c")
        // hash differently; the buffer keeps one byte for the ':'.
        char* end = std::to_chars(length, length + sizeof length - 1, bytes.size()).ptr;
        *end++ = ':';
        mixBytes(std::string_view(length, static_cast<std::size_t>(end - length)));
        mixBytes(bytes);
    };
    // A day without a record hashes as DefaultDay, matching what the writer puts for it.
    const DayRecord fallback = rec ? DayRecord{} : DefaultDay(date, holidays);
    const DayRecord& r = rec ? *rec : fallback;
    mix(Spelt(r.valueText, r.value));
    mix(Spelt(r.weekPointText, r.weekPoint));
    mix(r.buttonName);
    mix(r.fontName);
    for (const TimeSchedule& ts : r.timeSchedules) {
        for (const std::string_view text : {ts.start, ts.end, ts.attribute, ts.message}) mix(text);
        mix(TimerText(ts));
        mix(BeforeText(ts));
    }
    // Line breaks are normalised, so CRLF against LF counts as no change; a day without a record
    // adds an empty memo.
    mix(rec ? CrLfToLf(r.memo) : std::string());
    return h;
}

MonthOrigin OriginOf(const MonthSchedule& schedule, const std::string& monthKey, std::optional<FileStamp> stamp,
                     const HolidayCalendar& holidays) {
    MonthOrigin origin{stamp, {}};
    const std::optional<YearMonth> month = ParseMonthKey(monthKey);
    // A key that does not parse leaves no day digests, so a later merge looks at no days.
    if (!month) return origin;
    for (int d = 1; d <= MonthLength(*month); ++d)
        origin.days.push_back(DayDigest(schedule.Find(monthKey + TwoDigits(d)), DayOf(*month, d), holidays));
    return origin;
}

bool TakeTheirChanges(MonthSchedule& mine, const MonthSchedule& theirs, const YearMonth& month,
                      const MonthOrigin& origin, std::string& clashes, const HolidayCalendar& holidays) {
    const std::string monthKey = MonthKey(month);
    MonthSchedule merged = mine;
    for (int d = 1; d <= static_cast<int>(origin.days.size()); ++d) {
        const std::string key = monthKey + TwoDigits(d);
        const std::uint64_t base = origin.days[static_cast<std::size_t>(d - 1)];
        const std::uint64_t ours = DayDigest(mine.Find(key), DayOf(month, d), holidays);
        const DayRecord* their = theirs.Find(key);
        const std::uint64_t changed = DayDigest(their, DayOf(month, d), holidays);
        // Nothing to take when they left the day alone or made the same change as here: base A,
        // ours B, theirs B skips.
        if (changed == base || changed == ours) continue;
        // Both changed the day differently; the days are listed as "3, 17".
        if (ours != base) {
            clashes += (clashes.empty() ? "" : ", ") + std::to_string(d);
            continue;
        }
        if (their) merged.GetOrCreate(key) = *their;
        else merged.Erase(key);
    }
    // On any clash `mine` is left untouched.
    if (!clashes.empty()) return false;
    // The base stays the old one; a successful save sets the new one.
    merged.SetOrigin(mine.Origin());
    mine = std::move(merged);
    return true;
}

}  // namespace pebble
