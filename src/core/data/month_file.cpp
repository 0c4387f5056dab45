#include "core/data/month_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "core/calendar/holidays.hpp"
#include "core/data/file_stamp.hpp"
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

void WriteRecord(XmlElement& date, const DayRecord& rec) {
    date.SetAttribute("value", TwoDigits(rec.value));
    date.SetAttribute("weekPoint", TwoDigits(rec.weekPoint));
    date.SetAttribute("buttonName", rec.buttonName);
    date.SetAttribute("fontName", rec.fontName);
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

void WriteDefaultDay(XmlElement& date, int year, int month, int day) {
    date.SetAttribute("value", TwoDigits(day));
    date.SetAttribute("weekPoint", TwoDigits(WeekdayOf(year, month, day)));
    date.SetAttribute("buttonName", kDefaultButtonName);
    date.SetAttribute("fontName", DefaultFontName(year, month, day));
}

// The file this process saved last, as stat saw it right after the save.
// A file still matching it is known to parse, so a save replacing it need
// not read it again; any other change to the file (another writer, a
// replaced or edited file) shows in the inode, size or modification time.
struct SavedFile {
    std::string path;
    std::optional<FileStamp> stamp;
};

std::mutex savedMutex;
SavedFile lastSaved;

void RememberSaved(const std::string& path) {
    std::optional<FileStamp> stamp = StampOf(path);
    const std::lock_guard lock(savedMutex);
    lastSaved = stamp ? SavedFile{path, stamp} : SavedFile{};
}

// Moves an existing file that does not parse out of the way, so that the
// save about to replace it never destroys what the user may still recover.
SaveResult KeepUnreadable(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || IsOwnLastSave(path) || XmlDocument::Load(path))
        return {};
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

}  // namespace

const char* DefaultFontName(int year, int month, int day) {
    const int weekday = WeekdayOf(year, month, day);
    if (weekday == 0) return "Sunday";
    if (IsHoliday(year, month, day)) return "holiday";
    if (weekday == 6) return "Saturday";
    return "normal";
}

std::string MonthFilePath(const std::string& monthKey) { return DataFile(monthKey + ".xml"); }

bool IsOwnLastSave(const std::string& path) {
    const std::optional<FileStamp> stamp = StampOf(path);
    const std::lock_guard lock(savedMutex);
    return stamp && path == lastSaved.path && stamp == lastSaved.stamp;
}

bool ReadMonthFile(const std::string& monthKey, MonthSchedule& out) {
    out.Clear();
    const auto doc = XmlDocument::Load(MonthFilePath(monthKey));
    if (!doc) return false;
    MonthReader reader{monthKey, out, nullptr, {}};
    for (const XmlElement& date : doc->Root().Children()) reader.ReadDate(date);
    return true;
}

SaveResult WriteMonthFile(const MonthSchedule& schedule, const DateInfo& edited, int monthLength) {
    const std::string path = MonthFilePath(edited.monthKey);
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
            WriteDefaultDay(date, edited.year, edited.month, d);
    }
    if (SaveResult kept = KeepUnreadable(path); !kept) return kept;
    SaveResult saved = doc.Save(path);
    if (saved) RememberSaved(path);
    return saved;
}

}  // namespace pebble
