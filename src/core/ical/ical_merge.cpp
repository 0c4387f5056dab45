/*
 * Merges imported calendar entries into the month files. Each month is loaded once into a map
 * keyed by MonthKey, and Month::before keeps each day's schedule count from before the import.
 * MergeIntoMonthFiles first takes out withdrawn copies, then merges each entry through Record plus
 * MergeSchedule or MergeDay, and reports one line per entry. It checks that every changed month
 * file can be replaced before writing any of them, and writes the changed months in key order
 * unless it is a dry run. Describe gives the readable text that every report line uses.
 */
#include "core/ical/ical_merge.hpp"

#include <unistd.h>

#include <algorithm>
#include <map>

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/iso_date.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// One month's schedule as it was read, plus whether the merge altered it; only months with changed
// set are checked and written.
struct Month {
    YearMonth month{};
    MonthSchedule schedule;
    bool changed = false;
    // Schedules each day had before the import: only those make an entry
    // "already present", so that identical entries of one file all arrive.
    std::map<std::string, std::size_t> before;
};

// Splits on CRLF only and keeps empty pieces: "a\r\n\r\nb" gives "a", "", "b"; "a\r\n" gives "a",
// ""; an empty string gives one empty line. A lone LF stays inside its line.
std::vector<std::string> Lines(const std::string& crlfText) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from <= crlfText.size()) {
        const std::size_t at = crlfText.find("\r\n", from);
        lines.push_back(crlfText.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 2;
    }
    return lines;
}

// Memo entries list their non-empty lines after the date, and add colour names only when both are
// set. Schedule entries give start-end, the message, the attribute in brackets and the alarm lead
// in minutes. Month-file text goes through SjisToUtf8 for the UTF-8 report.
std::string Describe(const ImportedEntry& e) {
    const std::string date = IsoDate(e.date);
    if (!e.schedule) {
        std::string text = date + " memo";
        for (const std::string& line : Lines(e.memo))
            if (!line.empty()) text += " " + SjisToUtf8(line);
        if (e.buttonName && e.fontName)
            text += " (colours " + SjisToUtf8(*e.buttonName) + " / " + SjisToUtf8(*e.fontName) + ")";
        return text;
    }
    const TimeSchedule& ts = *e.schedule;
    std::string text = date + " " + SjisToUtf8(ts.start) + "-" + SjisToUtf8(ts.end) + " " + SjisToUtf8(ts.message);
    if (!ts.attribute.empty()) text += " [" + SjisToUtf8(ts.attribute) + "]";
    if (ts.notify) text += " (alarm " + std::to_string(ts.before.count()) + " min before)";
    return text;
}

// The day's record; a new one carries its day, weekday and default colours
// as the month file writer expects of every record.
DayRecord& Record(Month& m, const Date& date, const HolidayCalendar& holidays) {
    // try_emplace keeps the first count seen for a day, so later entries of the same day in this
    // import still compare only against schedules that existed before the import.
    const std::string key = DayKey(date);
    if (DayRecord* rec = m.schedule.Find(key)) {
        m.before.try_emplace(key, rec->timeSchedules.size());
        return *rec;
    }
    // A new day had nothing before, so every imported schedule for it is added, even repeats
    // within the file.
    m.before.emplace(key, 0);
    DayRecord& rec = m.schedule.GetOrCreate(key);
    rec.value = Number(date.day());
    rec.weekPoint = WeekdayNumber(WeekdayOf(date));
    rec.buttonName = kDefaultButtonName;
    rec.fontName = DefaultFontName(date, holidays);
    return rec;
}

// True when something changed.
bool MergeSchedule(DayRecord& rec, std::size_t before, const TimeSchedule& ts) {
    // Only the first `before` schedules, those from the month file, are searched, and a match
    // needs only the same start and message. Example: the day holds A and B (before 2). Importing
    // A adds nothing, but two identical C entries both land, because the first C sits at index 2,
    // past the searched range.
    const auto old = rec.timeSchedules.begin() + static_cast<std::ptrdiff_t>(before);
    const bool present = std::any_of(rec.timeSchedules.begin(), old, [&](const TimeSchedule& o) {
        return o.start == ts.start && o.message == ts.message;
    });
    if (!present) rec.timeSchedules.push_back(ts);
    return !present;
}

// Memo lines not yet in the memo are appended; colour names are taken only
// by a day that still has the default ones.
bool MergeDay(DayRecord& rec, const ImportedEntry& e, std::vector<std::string>& lines,
              const HolidayCalendar& holidays) {
    bool changed = false;
    // A colour change is considered only when the entry carries both names and the pair differs
    // from the day's.
    if (e.buttonName && e.fontName && (*e.buttonName != rec.buttonName || *e.fontName != rec.fontName)) {
        // The day counts as uncoloured only with kDefaultButtonName and the holiday-dependent
        // default font for its date; any other pair is the day's own, so it is kept and a "!" line
        // names it.
        if (rec.buttonName == kDefaultButtonName && rec.fontName == DefaultFontName(e.date, holidays)) {
            rec.buttonName = *e.buttonName;
            rec.fontName = *e.fontName;
            changed = true;
        } else {
            lines.push_back("! " + Describe(e) + ": the day keeps its colours " + SjisToUtf8(rec.buttonName) + " / " +
                            SjisToUtf8(rec.fontName));
        }
    }
    // An empty memo takes the imported memo whole, empty lines and line breaks included.
    if (rec.memo.empty()) {
        changed = changed || !e.memo.empty();
        rec.memo = e.memo;
        return changed;
    }
    // Lines are checked against the memo as it was before this entry, so each non-empty line of
    // the import that is not already there is appended after a CRLF, once for each time it repeats
    // in the import.
    const std::vector<std::string> have = Lines(rec.memo);
    for (const std::string& line : Lines(e.memo)) {
        if (line.empty() || std::find(have.begin(), have.end(), line) != have.end()) continue;
        rec.memo += "\r\n" + line;
        changed = true;
    }
    return changed;
}

// Takes out an earlier copy an update replaces; one the user changed here
// since stays beside the update.
bool Withdraw(Month& m, const ImportedEntry& e, std::vector<std::string>& lines) {
    // A schedule copy is matched whole with TimeSchedule equality, and only its first match is
    // erased. A memo copy removes each of its non-empty lines once from the day's memo, which is
    // then rejoined with CRLF.
    DayRecord* rec = m.schedule.Find(DayKey(e.date));
    bool taken = false;
    if (rec != nullptr && e.schedule) {
        const auto it = std::find(rec->timeSchedules.begin(), rec->timeSchedules.end(), *e.schedule);
        taken = it != rec->timeSchedules.end();
        if (taken) rec->timeSchedules.erase(it);
    } else if (rec != nullptr) {
        std::vector<std::string> kept = Lines(rec->memo);
        for (const std::string& line : Lines(e.memo))
            if (const auto it = std::find(kept.begin(), kept.end(), line); !line.empty() && it != kept.end()) {
                kept.erase(it);
                taken = true;
            }
        rec->memo.clear();
        for (const std::string& line : kept) rec->memo += (rec->memo.empty() ? "" : "\r\n") + line;
    }
    // When nothing is found, including when the day has no record, a "!" line says the copy stays
    // beside its update and false is returned.
    lines.push_back(taken ? "- " + Describe(e) + ": replaced by its update"
                          : "! " + Describe(e) + ": no longer as it was imported; kept beside its update");
    return taken;
}

}  // namespace

MergeReport MergeIntoMonthFiles(const std::string& folder, const std::vector<ImportedEntry>& entries, bool dryRun,
                                const HolidayCalendar& holidays, const std::vector<ImportedEntry>& withdrawn) {
    MergeReport report;
    std::map<std::string, Month> months;
    // Reads each month once. A file that fails to read and does exist sets report.error and gives
    // null; when the file is missing, the month starts empty.
    const auto monthOf = [&](const ImportedEntry& e) -> Month* {
        const std::string key = MonthKey(MonthOf(e.date));
        auto it = months.find(key);
        if (it == months.end()) {
            Month m{MonthOf(e.date), {}, false, {}};
            if (!ReadMonthFile(folder, key, m.schedule, holidays) &&
                access(MonthFilePath(folder, key).c_str(), F_OK) == 0) {
                report.error = MonthFilePath(folder, key) + " cannot be read; nothing is imported";
                return nullptr;
            }
            it = months.emplace(key, std::move(m)).first;
        }
        return &it->second;
    };
    // Withdrawals run before merges, so Record's `before` counts are taken after the old copies
    // are gone, and an update is not mistaken for an entry already present.
    for (const ImportedEntry& e : withdrawn) {
        Month* m = monthOf(e);
        // An unreadable month ends the import before anything is written; the report keeps the
        // lines made so far.
        if (m == nullptr) return report;
        m->changed = Withdraw(*m, e, report.lines) || m->changed;
    }
    for (const ImportedEntry& e : entries) {
        Month* found = monthOf(e);
        if (found == nullptr) return report;
        Month& m = *found;
        DayRecord& rec = Record(m, e.date, holidays);
        // m.before always holds this day's key here, because Record has just filled it.
        const bool changed = e.schedule ? MergeSchedule(rec, m.before[DayKey(e.date)], *e.schedule)
                                        : MergeDay(rec, e, report.lines, holidays);
        report.lines.push_back((changed ? "+ " : "= ") + Describe(e) + (changed ? "" : ": already present"));
        if (changed) {
            m.changed = true;
            ++report.added;
        } else {
            ++report.present;
        }
    }
    // All or nothing: every month is checked before the first is written.
    for (const auto& [key, m] : months) {
        if (!m.changed) continue;
        if (const SaveResult ok = CheckReplaceable(MonthFilePath(folder, key)); !ok && !dryRun) {
            report.error = ok.error + "; nothing is imported";
            return report;
        }
    }
    std::vector<std::string> written;
    for (auto& [key, m] : months) {
        if (!m.changed) continue;
        // A dry run lists the paths it would write and touches no file.
        if (dryRun) {
            report.written.push_back(MonthFilePath(folder, key));
            continue;
        }
        // Months are written in MonthKey order. A failure part-way leaves the earlier months
        // written, and the error names each of them.
        if (const SaveResult saved = WriteMonthFile(folder, m.schedule, m.month, holidays); !saved) {
            report.error = saved.error;
            for (const std::string& path : report.written) report.error += "; already written: " + path;
            return report;
        }
        report.written.push_back(MonthFilePath(folder, key));
    }
    return report;
}

}  // namespace pebble
