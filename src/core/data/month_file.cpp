#include "core/data/month_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include "core/data/atomic_file.hpp"
#include "core/data/month_merge.hpp"
#include "core/data/paths.hpp"
#include "core/data/stored_day.hpp"
#include "core/data/xml_reader.hpp"
#include "core/data/xml_writer.hpp"
#include "core/text/line_breaks.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

// A day's element; a day without a record has its attributes alone.
void WriteDay(XmlWriter& out, const DayRecord& rec, bool withChildren) {
    out.Open("date");
    out.Attribute("value", Spelt(rec.valueText, rec.value));
    out.Attribute("weekPoint", Spelt(rec.weekPointText, rec.weekPoint));
    out.Attribute("buttonName", rec.buttonName);
    out.Attribute("fontName", rec.fontName);
    if (withChildren) {
        for (const TimeSchedule& ts : rec.timeSchedules) {
            out.Open("timeSchedule");
            out.Attribute("start", ts.start);
            out.Attribute("end", ts.end);
            out.Attribute("attribute", ts.attribute);
            out.Attribute("timer", TimerText(ts));
            out.Attribute("before", BeforeText(ts));
            out.Text(ts.message);
            out.Close();
        }
        out.Open("Message");
        out.Text(CrLfToLf(rec.memo));
        out.Close();
    }
    out.Close();
}

// Texts longer than the program lets a day hold, refused before anything is
// written; a day as it was read is not the user's doing and is kept whatever
// its length.
SaveResult CheckTextSizes(const MonthSchedule& schedule, const YearMonth& month, const HolidayCalendar& holidays) {
    const std::string monthKey = MonthKey(month);
    const std::optional<MonthOrigin>& origin = schedule.Origin();
    for (int d = 1; d <= MonthLength(month); ++d) {
        const DayRecord* rec = schedule.Find(monthKey + TwoDigits(d));
        if (!rec) continue;
        const auto i = static_cast<std::size_t>(d - 1);
        if (origin && i < origin->days.size() && origin->days[i] == DayDigest(rec, DayOf(month, d), holidays)) continue;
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
// key change, not once per attribute and schedule. Every element below the
// document element is a date, whatever its name; of its children only
// timeSchedule and Message count. A value that names no day of a month
// (a stray byte, "00") files the day under its place among the dates, as the
// writer puts day n n-th; the spelling is kept.
class MonthReader final : public XmlHandler {
public:
    MonthReader(const std::string& monthKey, MonthSchedule& out) : monthKey_(monthKey), out_(out) {}

    bool StartElement(int depth, std::string_view name, std::span<const XmlAttribute> attributes) override {
        if (depth == 1) {
            ++place_;
            ReadDate(attributes);
        } else if (depth == 2 && name == "timeSchedule") {
            inSchedule_ = true;
            ReadTimeSchedule(attributes);
            return true;
        } else if (depth == 2 && name == "Message") {
            inSchedule_ = false;
            return true;
        }
        return false;
    }

    // The working schedule keeps no message: each schedule has its own.
    void ElementText(std::string text) override {
        if (inSchedule_) {
            Current().timeSchedules.push_back(working_);
            Current().timeSchedules.back().message = std::move(text);
        } else {
            Current().memo = LfToCrLf(text);
        }
    }

private:
    // Before any value, the record of the empty key, as a lookup would make.
    DayRecord& Current() {
        if (current_ == nullptr) current_ = &out_.GetOrCreate(std::string());
        return *current_;
    }

    void ReadDate(std::span<const XmlAttribute> attributes) {
        for (const XmlAttribute& a : attributes) {
            if (a.name == "value") {
                const std::string text = a.Value();
                int v = LeadingInt(text);
                if (v < 1 || v > 31) v = place_;
                current_ = &out_.GetOrCreate(monthKey_ + TwoDigits(v));
                current_->value = v;
                current_->valueText = KeptSpelling(text, TwoDigits(v));
            } else if (a.name == "weekPoint") {
                const std::string text = a.Value();
                Current().weekPoint = LeadingInt(text);
                Current().weekPointText = KeptSpelling(text, TwoDigits(Current().weekPoint));
            } else if (a.name == "buttonName") {
                Current().buttonName = a.Value();
            } else if (a.name == "fontName") {
                Current().fontName = a.Value();
            }
        }
    }

    void ReadTimeSchedule(std::span<const XmlAttribute> attributes) {
        for (const XmlAttribute& a : attributes) {
            if (a.name == "start") working_.start = a.Value();
            else if (a.name == "end") working_.end = a.Value();
            else if (a.name == "attribute") working_.attribute = a.Value();
            else if (a.name == "timer") ReadTimer(a.Value());
            else if (a.name == "before") ReadBefore(a.Value());
        }
    }

    void ReadTimer(const std::string& text) {
        working_.notify = text == "ON";
        working_.timerText = KeptSpelling(text, working_.notify ? "ON" : "OFF");
    }
    void ReadBefore(const std::string& text) {
        working_.before = std::chrono::minutes{LeadingInt(text)};
        working_.beforeText = KeptSpelling(text, std::to_string(working_.before.count()));
    }

    static std::string KeptSpelling(const std::string& text, const std::string& written) {
        return text == written ? std::string() : text;
    }

    const std::string& monthKey_;
    MonthSchedule& out_;
    DayRecord* current_ = nullptr;
    TimeSchedule working_;
    int place_ = 0;            // of the current date among the dates, from 1
    bool inSchedule_ = false;  // the collected text is a schedule's, else a memo
};

// A month file: where it is, and the key of the month its days belong to.
struct MonthFileAt {
    std::string path;
    std::string monthKey;
};

// The month file's days into `out` (emptied first, and left empty when the
// file does not parse).
XmlRead ReadMonthInto(const MonthFileAt& file, MonthSchedule& out, FileRead& seen) {
    out.Clear();
    MonthReader reader(file.monthKey, out);
    XmlRead read = ReadXmlFile(file.path, reader, &seen);
    if (!read.parsed) out.Clear();
    return read;
}

}  // namespace

const char* DefaultFontName(const Date& date, const HolidayCalendar& holidays) {
    const Weekday weekday = WeekdayOf(date);
    if (weekday == Weekday::kSunday) return "Sunday";
    if (holidays.IsHoliday(date)) return "holiday";
    if (weekday == Weekday::kSaturday) return "Saturday";
    return "normal";
}

std::string MonthFilePath(const std::string& folder, const std::string& monthKey) {
    return JoinPath(folder, monthKey + ".xml");
}

MonthRead ReadMonthFile(const std::string& folder, const std::string& monthKey, MonthSchedule& out,
                        const HolidayCalendar& holidays) {
    FileRead seen;
    const XmlRead read = ReadMonthInto({.path = MonthFilePath(folder, monthKey), .monthKey = monthKey}, out, seen);
    MonthRead result;
    result.error = seen.status == ReadStatus::Read ? read.error : seen.error;
    if (read.parsed) {
        result.state = MonthFileState::Read;
        result.strayBytes = read.strayBytes;
    } else {
        result.state = seen.status == ReadStatus::Read      ? MonthFileState::Malformed
                       : seen.status == ReadStatus::Missing ? MonthFileState::Missing
                                                            : MonthFileState::Unreadable;
    }
    // A file that did not read counts as none: whatever it holds when saved
    // is another writer's, to be kept.
    out.SetOrigin(OriginOf(out, monthKey, read.parsed ? std::optional(seen.stamp) : std::nullopt, holidays));
    return result;
}

std::string UnreadableAsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
    std::string aside = path + ".unreadable-" + stamp;
    for (int n = 2; access(aside.c_str(), F_OK) == 0; ++n)
        aside = path + ".unreadable-" + stamp + "-" + std::to_string(n);
    return aside;
}

SaveResult SetUnreadableAside(const std::string& path, const std::string& aside) {
    const FolderLock lock(path);
    if (!lock.Held()) return SaveResult{false, lock.Error()};
    // Never over another file, and only while the file still does not parse.
    if (access(aside.c_str(), F_OK) == 0) return SaveResult{false, aside + ": " + std::strerror(EEXIST)};
    struct NoHandler final : XmlHandler {
        bool StartElement(int, std::string_view, std::span<const XmlAttribute>) override { return false; }
        void ElementText(std::string) override {}
    } ignore;
    FileRead seen;
    if (ReadXmlFile(path, ignore, &seen).parsed || seen.status != ReadStatus::Read)
        return SaveResult{false, path + ": the file changed; read the month again"};
    if (std::rename(path.c_str(), aside.c_str()) != 0)
        return SaveResult{false, "cannot keep " + path + " as " + aside + ": " + std::strerror(errno)};
    return {};
}

std::string MonthReadNotice(const MonthRead& read, const std::string& path) {
    if (read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed)
        return kMonthNotRead + ("\n" + path + "\n" + read.error);
    if (read.strayBytes)
        return "予定ファイルに文字にならないバイトがあります（「?」と表示します．保存してもそのまま残ります）．\n" +
               path;
    return {};
}

SaveResult WriteMonthFile(const std::string& folder, MonthSchedule& schedule, const YearMonth& month,
                          const HolidayCalendar& holidays, LastSave* lastSave) {
    const std::string monthKey = MonthKey(month);
    const int monthLength = MonthLength(month);
    const std::string path = MonthFilePath(folder, monthKey);
    if (SaveResult sizes = CheckTextSizes(schedule, month, holidays); !sizes) return sizes;

    // From the check of the file to its replacement no other bar may write.
    const FolderLock lock(path);
    if (!lock.Held()) return SaveResult{false, lock.Error()};
    const std::optional<MonthOrigin>& origin = schedule.Origin();
    if (const std::optional<FileStamp> now = CurrentStamp(path); !origin || now != origin->stamp) {
        FileRead seen;
        MonthSchedule theirs;
        const XmlRead read = now ? ReadMonthInto({.path = path, .monthKey = monthKey}, theirs, seen) : XmlRead{};
        if (seen.status == ReadStatus::Unreadable) return SaveResult{false, seen.error};
        if (now && seen.status == ReadStatus::Read && !read.parsed) {
            SaveResult refused{false, kMonthNotRead + ("\n" + path + "\n" + read.error)};
            refused.fileNotRead = true;
            return refused;
        }
        if (origin) {
            std::string clashes;
            if (!TakeTheirChanges(schedule, theirs, month, *origin, clashes, holidays))
                return SaveResult{
                    false, "ほかのプログラムが同じ日（" + clashes + "日）を書き換えました．この編集は保存していません"};
        }
    }

    XmlWriter out;
    out.Instruction("xml-stylesheet", "href='monthSchedule.xsl' type='text/xsl'");
    out.Open("root");
    out.Attribute("yyyymm", monthKey);
    out.Attribute("days", std::to_string(monthLength));
    for (int d = 1; d <= monthLength; ++d) {
        if (const DayRecord* rec = schedule.Find(monthKey + TwoDigits(d))) WriteDay(out, *rec, true);
        else WriteDay(out, DefaultDay(DayOf(month, d), holidays), false);
    }
    out.Close();
    if (out.Bytes().size() > kMaxFileBytes)
        return SaveResult{false, "予定ファイルが " + std::to_string(kMaxFileBytes >> 20) + " MB を超えます"};
    SaveResult saved = WriteFileAtomically(path, out.Bytes());
    if (saved) {
        const std::optional<FileStamp> stamp = CurrentStamp(path);
        if (lastSave) lastSave->Remember(path, stamp);
        schedule.SetOrigin(OriginOf(schedule, monthKey, stamp, holidays));
    }
    return saved;
}

}  // namespace pebble
