#include "core/data/month_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <cstdint>
#include <mutex>
#include <optional>

#include "core/data/atomic_file.hpp"
#include "core/data/paths.hpp"
#include "core/data/xml_document.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// A day without a record is written with its attributes alone.
void WriteDayAttributes(XmlElement& date, const DayRecord& rec) {
    date.SetAttribute("value", TwoDigits(rec.value));
    date.SetAttribute("weekPoint", TwoDigits(rec.weekPoint));
    date.SetAttribute("buttonName", rec.buttonName);
    date.SetAttribute("fontName", rec.fontName);
}

void WriteRecord(XmlElement& date, const DayRecord& rec) {
    WriteDayAttributes(date, rec);
    for (const TimeSchedule& ts : rec.timeSchedules) {
        XmlElement e = date.AppendChild("timeSchedule");
        e.SetAttribute("start", ts.start);
        e.SetAttribute("end", ts.end);
        e.SetAttribute("attribute", ts.attribute);
        e.SetAttribute("timer", ts.timer != 0 ? "ON" : "OFF");
        e.SetAttribute("before", std::to_string(ts.before));
        e.AppendText(ts.message);
    }
    date.AppendChild("Message").AppendText(CrLfToLf(rec.memo));
}

// The record a day without one is stored as, and reads back as.
DayRecord DefaultDay(int year, int month, int day, const HolidayCalendar& holidays) {
    DayRecord rec;
    rec.value = day;
    rec.weekPoint = WeekdayOf(year, month, day);
    rec.buttonName = kDefaultButtonName;
    rec.fontName = DefaultFontName(year, month, day, holidays);
    return rec;
}

// A digest of a day as the file stores it: equal digests, same stored day.
std::uint64_t DayDigest(const DayRecord* rec, int year, int month, int day, const HolidayCalendar& holidays) {
    std::uint64_t h = 14695981039346656037ull;  // FNV-1a
    const auto mix = [&h](std::string_view bytes) {
        for (const unsigned char c : std::to_string(bytes.size()) + ":") h = (h ^ c) * 1099511628211ull;
        for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    };
    const DayRecord r = rec ? *rec : DefaultDay(year, month, day, holidays);
    mix(TwoDigits(r.value));
    mix(TwoDigits(r.weekPoint));
    mix(r.buttonName);
    mix(r.fontName);
    for (const TimeSchedule& ts : r.timeSchedules) {
        for (const std::string& text : {ts.start, ts.end, ts.attribute, ts.message}) mix(text);
        mix(ts.timer != 0 ? "ON" : "OFF");
        mix(std::to_string(ts.before));
    }
    mix(rec ? CrLfToLf(r.memo) : std::string());
    return h;
}

struct MonthOf {
    int year;
    int month;
};

MonthOf ParseMonthKey(const std::string& monthKey) {
    return {LeadingInt(monthKey.substr(0, 4)), monthKey.size() >= 6 ? LeadingInt(monthKey.substr(4, 2)) : 0};
}

MonthOrigin OriginOf(const MonthSchedule& schedule, const std::string& monthKey, std::optional<FileStamp> stamp,
                     const HolidayCalendar& holidays) {
    const auto [year, month] = ParseMonthKey(monthKey);
    MonthOrigin origin{stamp, {}};
    const int length = month >= 1 && month <= 12 ? MonthLength(year, month) : 0;
    for (int d = 1; d <= length; ++d)
        origin.days.push_back(DayDigest(schedule.Find(monthKey + TwoDigits(d)), year, month, d, holidays));
    return origin;
}

// The file this process saved last, as stat saw it right after the save: a
// file still matching it changed by no one else since.
struct SavedFile {
    std::string path;
    std::optional<FileStamp> stamp;
};

std::mutex savedMutex;
SavedFile lastSaved;

void RememberSaved(const std::string& path, const std::optional<FileStamp>& stamp) {
    const std::lock_guard lock(savedMutex);
    lastSaved = stamp ? SavedFile{path, stamp} : SavedFile{};
}

// Moves an existing file that does not parse out of the way, so that the
// save about to replace it never destroys what the user may still recover.
SaveResult KeepUnreadable(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
    std::string aside = path + ".unreadable-" + stamp;
    for (int n = 2; access(aside.c_str(), F_OK) == 0; ++n)
        aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return SaveResult{false, "cannot keep the unreadable " + path + ": " + std::strerror(errno)};
    return {};
}

// Texts the reader could not take back, refused before anything is written.
SaveResult CheckTextSizes(const MonthSchedule& schedule, const std::string& monthKey, int monthLength) {
    for (int d = 1; d <= monthLength; ++d) {
        const DayRecord* rec = schedule.Find(monthKey + TwoDigits(d));
        if (!rec) continue;
        std::size_t longest = std::max({rec->buttonName.size(), rec->fontName.size(), rec->memo.size()});
        for (const TimeSchedule& ts : rec->timeSchedules)
            longest = std::max({longest, ts.start.size(), ts.end.size(), ts.attribute.size(), ts.message.size()});
        if (longest > kMaxStoredText)
            return SaveResult{false, std::to_string(d) + "日のメモまたは予定が長すぎます（1 つの欄に " +
                                         std::to_string(kMaxStoredText >> 20) + " MB まで）"};
    }
    return {};
}

// One working schedule and one current record for the whole read: a
// timeSchedule inherits what it lacks from the previous one, and a date
// without value feeds the previous record. The record is looked up once per
// key change, not once per attribute and schedule.
struct MonthReader {
    const std::string& monthKey;
    MonthSchedule& out;
    DayRecord* current = nullptr;
    TimeSchedule working;

    // Before any value, the record of the empty key, as a lookup would make.
    DayRecord& Current() {
        if (current == nullptr) current = &out.GetOrCreate(std::string());
        return *current;
    }

    void ReadDate(const XmlElement& date) {
        for (const auto& [name, text] : date.Attributes()) {
            if (name == "value") {
                const int v = LeadingInt(text);
                current = &out.GetOrCreate(monthKey + TwoDigits(v));
                current->value = v;
            } else if (name == "weekPoint") {
                Current().weekPoint = LeadingInt(text);
            } else if (name == "buttonName") {
                Current().buttonName = text;
            } else if (name == "fontName") {
                Current().fontName = text;
            }
        }
        for (const XmlElement& child : date.Children()) {
            const std::string name = child.Name();
            if (name == "timeSchedule") {
                ReadTimeSchedule(child);
            } else if (name == "Message") {
                Current().memo = LfToCrLf(child.Text());
            }
        }
    }

    void ReadTimeSchedule(const XmlElement& e) {
        working.message = e.Text();
        for (const auto& [name, text] : e.Attributes()) {
            if (name == "start") working.start = text;
            else if (name == "end") working.end = text;
            else if (name == "attribute") working.attribute = text;
            else if (name == "timer") working.timer = text == "ON" ? 1 : 0;
            else if (name == "before") working.before = LeadingInt(text);
        }
        Current().timeSchedules.push_back(working);
    }
};

// Another writer's changes taken into `mine`, day by day, against what
// `mine` was read from; false when a day changed on both sides.
bool TakeTheirChanges(MonthSchedule& mine, const MonthSchedule& theirs, const std::string& monthKey,
                      const MonthOrigin& origin, std::string& clashes, const HolidayCalendar& holidays) {
    const auto [year, month] = ParseMonthKey(monthKey);
    MonthSchedule merged = mine;
    for (int d = 1; d <= static_cast<int>(origin.days.size()); ++d) {
        const std::string key = monthKey + TwoDigits(d);
        const std::uint64_t base = origin.days[static_cast<std::size_t>(d - 1)];
        const std::uint64_t ours = DayDigest(mine.Find(key), year, month, d, holidays);
        const DayRecord* their = theirs.Find(key);
        const std::uint64_t changed = DayDigest(their, year, month, d, holidays);
        if (changed == base || changed == ours) continue;
        if (ours != base) {
            clashes += (clashes.empty() ? "" : ", ") + std::to_string(d);
            continue;
        }
        if (their) merged.GetOrCreate(key) = *their;
        else merged.Erase(key);
    }
    if (!clashes.empty()) return false;
    merged.SetOrigin(mine.Origin());
    mine = std::move(merged);
    return true;
}

void ReadDocument(const XmlDocument& doc, const std::string& monthKey, MonthSchedule& out) {
    MonthReader reader{monthKey, out, nullptr, {}};
    for (const XmlElement& date : doc.Root().Children()) reader.ReadDate(date);
}

}  // namespace

const char* DefaultFontName(int year, int month, int day, const HolidayCalendar& holidays) {
    const int weekday = WeekdayOf(year, month, day);
    if (weekday == 0) return "Sunday";
    if (holidays.IsHoliday(year, month, day)) return "holiday";
    if (weekday == 6) return "Saturday";
    return "normal";
}

std::string MonthFilePath(const std::string& folder, const std::string& monthKey) {
    return JoinPath(folder, monthKey + ".xml");
}

bool IsOwnLastSave(const std::string& path) {
    const std::optional<FileStamp> stamp = CurrentStamp(path);
    const std::lock_guard lock(savedMutex);
    return stamp && path == lastSaved.path && stamp == lastSaved.stamp;
}

MonthRead ReadMonthFile(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                        const HolidayCalendar& holidays) {
    out.Clear();
    FileRead seen;
    const auto doc = XmlDocument::Load(MonthFilePath(folder, monthKey), &seen);
    MonthRead result;
    result.error = seen.error;
    if (doc) {
        ReadDocument(*doc, monthKey, out);
        result.state = MonthFileState::Read;
        result.strayBytes = doc->StrayBytes();
    } else {
        result.state = seen.status == ReadStatus::Read        ? MonthFileState::Malformed
                       : seen.status == ReadStatus::Missing ? MonthFileState::Missing
                                                            : MonthFileState::Unreadable;
    }
    // A file that did not read counts as none: whatever it holds when saved
    // is another writer's, to be kept.
    out.SetOrigin(OriginOf(out, monthKey, doc ? std::optional(seen.stamp) : std::nullopt, holidays));
    return result;
}

std::string MonthReadNotice(const MonthRead& read, const std::string& path) {
    if (read.state == MonthFileState::Unreadable)
        return "予定ファイルを読めません．\n" + path + "\n" + read.error;
    if (read.strayBytes)
        return "予定ファイルに文字にならないバイトがあります（「?」と表示します．保存してもそのまま残ります）．\n" + path;
    return {};
}

SaveResult WriteMonthFile(const std::string& folder, MonthSchedule& schedule, const DateInfo& edited, int monthLength,
                          const HolidayCalendar& holidays) {
    const std::string path = MonthFilePath(folder, edited.monthKey);
    if (SaveResult sizes = CheckTextSizes(schedule, edited.monthKey, monthLength); !sizes) return sizes;

    // From the check of the file to its replacement no other bar may write.
    const FolderLock lock(path);
    const std::optional<MonthOrigin>& origin = schedule.Origin();
    if (const std::optional<FileStamp> now = CurrentStamp(path); !origin || now != origin->stamp) {
        FileRead seen;
        const auto doc = now ? XmlDocument::Load(path, &seen) : std::nullopt;
        if (seen.status == ReadStatus::Unreadable) return SaveResult{false, seen.error};
        if (now && seen.status == ReadStatus::Read && !doc) {
            if (SaveResult kept = KeepUnreadable(path); !kept) return kept;
        } else if (origin) {
            MonthSchedule theirs;
            if (doc) ReadDocument(*doc, edited.monthKey, theirs);
            std::string clashes;
            if (!TakeTheirChanges(schedule, theirs, edited.monthKey, *origin, clashes, holidays))
                return SaveResult{false, "ほかのプログラムが同じ日（" + clashes +
                                             "日）を書き換えました．この編集は保存していません"};
        }
    }

    XmlDocument doc;
    doc.AppendProcessingInstruction("xml-stylesheet", "href='monthSchedule.xsl' type='text/xsl'");
    XmlElement root = doc.CreateRoot("root");
    root.SetAttribute("yyyymm", edited.monthKey);
    root.SetAttribute("days", std::to_string(monthLength));
    for (int d = 1; d <= monthLength; ++d) {
        XmlElement date = root.AppendChild("date");
        if (const DayRecord* rec = schedule.Find(edited.monthKey + TwoDigits(d)))
            WriteRecord(date, *rec);
        else
            WriteDayAttributes(date, DefaultDay(edited.year, edited.month, d, holidays));
    }
    const auto bytes = doc.Serialize();
    if (!bytes) return SaveResult{false, "cannot encode the document for " + path};
    if (bytes->size() > kMaxFileBytes)
        return SaveResult{false, "予定ファイルが " + std::to_string(kMaxFileBytes >> 20) + " MB を超えます"};
    SaveResult saved = WriteFileAtomically(path, *bytes);
    if (saved) {
        const std::optional<FileStamp> stamp = CurrentStamp(path);
        RememberSaved(path, stamp);
        schedule.SetOrigin(OriginOf(schedule, edited.monthKey, stamp, holidays));
    }
    return saved;
}

}  // namespace pebble
