#pragma once
// The in-memory contents of one month file. All texts are Shift_JIS bytes.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/date.hpp"
#include "core/data/atomic_file.hpp"
#include "core/text/sjis.hpp"

namespace pebble {

struct TimeSchedule {
    std::string start;               // "hh:mm" as composed by the editor; not parsed here
    std::string end;                 // "hh:mm"
    std::string attribute;           // the attribute word
    std::string message;             // the entry's memo text
    bool notify = false;             // the file's timer: "ON", else "OFF"
    std::chrono::minutes before{0};  // notified this long before the start
    // How the file spelt timer and before when that is not how they are
    // written ("ON"/"OFF", "%d"): written back as read, so a stray byte never
    // turns into a default. Empty for a schedule made in the program.
    std::string timerText{};
    std::string beforeText{};

    bool operator==(const TimeSchedule&) const = default;
};

struct DayRecord {
    int value = 0;           // day of the month
    int weekPoint = 0;       // weekday, 0 Sunday .. 6 Saturday
    std::string buttonName;  // background colour name
    std::string fontName;    // text colour name
    std::vector<TimeSchedule> timeSchedules;
    std::string memo;  // free memo; CR LF line breaks after reading
    // How the file spelt value and weekPoint when that is not "%02d" of the
    // numbers: a day read but not edited is written back as it was read.
    std::string valueText{};
    std::string weekPointText{};

    // The record's day and weekday as the program sets them; the file's own
    // spellings go.
    void SetDay(const Date& date, Weekday weekday) {
        value = Number(date.day());
        weekPoint = WeekdayNumber(weekday);
        valueText.clear();
        weekPointText.clear();
    }

    bool operator==(const DayRecord&) const = default;
};

// The month file a schedule was read from (or last saved to), so that a
// save notices another writer: the file as it was then (no stamp: there was
// no file) and a digest of each day 1..length as stored.
struct MonthOrigin {
    std::optional<FileStamp> stamp;
    std::vector<std::uint64_t> days;  // [0] is day 1
};

// Ordered map from day key "%04d%02d%02d" to the day's record. Copying copies
// everything.
class MonthSchedule {
public:
    using Map = std::map<std::string, DayRecord, SjisLess>;

    const DayRecord* Find(const std::string& dayKey) const {
        const auto it = days_.find(dayKey);
        return it == days_.end() ? nullptr : &it->second;
    }
    DayRecord* Find(const std::string& dayKey) {
        const auto it = days_.find(dayKey);
        return it == days_.end() ? nullptr : &it->second;
    }
    DayRecord& GetOrCreate(const std::string& dayKey) { return days_[dayKey]; }
    void Erase(const std::string& dayKey) { days_.erase(dayKey); }
    void Clear() {
        days_.clear();
        origin_.reset();
    }
    bool Empty() const { return days_.empty(); }
    std::size_t Size() const { return days_.size(); }

    Map::const_iterator begin() const { return days_.begin(); }
    Map::const_iterator end() const { return days_.end(); }

    // Unset for a schedule made in memory: its save replaces the file.
    const std::optional<MonthOrigin>& Origin() const { return origin_; }
    void SetOrigin(std::optional<MonthOrigin> origin) { origin_ = std::move(origin); }

    // The records; where they came from does not count.
    bool operator==(const MonthSchedule& other) const { return days_ == other.days_; }

private:
    Map days_;
    std::optional<MonthOrigin> origin_;
};

}  // namespace pebble
