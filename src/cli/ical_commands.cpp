/*
 * Runs the export and import commands over the month files, reading day colours under the current
 * law. Export reads each month from FROM to TO and stops on a file that is there but unreadable.
 * It then writes one iCalendar text to a file or to standard output. Import reads an iCalendar
 * file and sorts its events against the ledger of UIDs imported before. It merges them into the
 * month files and then stores the ledger.
 */
#include "cli/ical_commands.hpp"

#include <ctime>
#include <optional>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/data/atomic_file.hpp"
#include "core/data/month_file.hpp"
#include "core/ical/ical_export.hpp"
#include "core/ical/ical_import.hpp"
#include "core/ical/ical_merge.hpp"
#include "core/ical/uid_ledger.hpp"

namespace pebble {

namespace {

// Exit codes beside 0 done: 1 could not be done, 2 a bad argument.
constexpr int kFailed = 1;
constexpr int kBadArgument = 2;

// A day's default colours follow the law as it stands.
constexpr HolidayCalendar kLaw{HolidayLaw::Current};

// The ledger name under which import keeps the UIDs it has brought in.
constexpr const char* kImportLedger = "import";

int Refuse(std::ostream& err, int code, const std::string& message) {
    err << "pebblecal-cli: " << message << '\n';
    return code;
}

}  // namespace

// Builds a struct tm from the clock's local date and time and lets mktime turn it into a time_t;
// tm_isdst -1 leaves daylight saving to mktime. If the clock has no local time, the system's
// current time stands in.
std::time_t StampOf(const Clock& clock) {
    const std::optional<LocalTime> now = clock.Now();
    if (!now) return std::time(nullptr);
    std::tm tm{};
    tm.tm_year = Number(now->date.year()) - 1900;
    tm.tm_mon = Number(now->date.month()) - 1;
    tm.tm_mday = Number(now->date.day());
    tm.tm_hour = now->hour;
    tm.tm_min = now->minute;
    tm.tm_sec = now->second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

int ExportCommand(const std::vector<std::string>& args, const Clock& clock, std::string dataFolder, std::ostream& out,
                  std::ostream& err) {
    std::vector<std::string> months;
    std::optional<std::string> output;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--dir" || args[i] == "--output") {
            // Checked before i moves on, so a trailing --dir or --output is refused rather than
            // read past the end.
            if (i + 1 >= args.size()) return Refuse(err, kBadArgument, args[i] + " needs a path");
            if (args[i] == "--dir") dataFolder = args[++i];
            else output = args[++i];
        } else if (months.size() < 2 && !args[i].empty() && args[i][0] != '-') {
            months.push_back(args[i]);
        } else {
            return Refuse(err, kBadArgument, "unknown argument: " + args[i]);
        }
    }
    if (months.size() != 2)
        return Refuse(err, kBadArgument, "usage: pebblecal-cli export FROM TO [--dir DIR] [--output FILE]");
    const std::optional<YearMonth> from = ParseMonthKey(months[0]);
    const std::optional<YearMonth> to = ParseMonthKey(months[1]);
    // FROM equal to TO is allowed and exports a single month.
    if (!from || !to || *from > *to)
        return Refuse(err, kBadArgument,
                      "FROM and TO must be months YYYYMM, FROM not after TO: " + months[0] + " " + months[1]);

    std::vector<ExportMonth> read;
    // Inclusive and month by month: 202411 to 202502 visits four months across the year boundary.
    for (YearMonth each = *from; each <= *to; each += std::chrono::months{1}) {
        ExportMonth m{each, {}};
        const std::string key = MonthKey(each);
        const MonthRead month = ReadMonthFile(dataFolder, key, m.schedule, kLaw);
        // A month that is there but does not read is not exported as empty.
        if (month.state == MonthFileState::Unreadable || month.state == MonthFileState::Malformed)
            return Refuse(err, kFailed, MonthReadNotice(month, MonthFilePath(dataFolder, key)));
        // Only reads that test true are exported, and the summary line counts these, not the
        // months visited.
        if (month) read.push_back(std::move(m));
    }
    const ExportResult result = ExportCalendar(read, StampOf(clock), kLaw);
    // Notes and the summary go to err, so standard output carries nothing but the iCalendar text.
    for (const std::string& note : result.notes) err << "! " << note << '\n';
    if (output) {
        if (const SaveResult saved = WriteFileAtomically(*output, result.text); !saved)
            return Refuse(err, kFailed, saved.error);
    } else {
        out << result.text;
    }
    err << result.events << " events from " << read.size() << " month files\n";
    return 0;
}

int ImportCommand(const std::vector<std::string>& args, std::string dataFolder, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    bool dryRun = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--dry-run") {
            dryRun = true;
        } else if (args[i] == "--dir") {
            if (++i >= args.size()) return Refuse(err, kBadArgument, "--dir needs a folder");
            dataFolder = args[i];
        } else if (!file && !args[i].empty() && args[i][0] != '-') {
            file = args[i];
        } else {
            return Refuse(err, kBadArgument, "unknown argument: " + args[i]);
        }
    }
    if (!file) return Refuse(err, kBadArgument, "usage: pebblecal-cli import FILE [--dir DIR] [--dry-run]");

    const ICalendarRead read = ReadICalendarFile(*file);
    // An unreadable import stops before the ledger or any month file is touched.
    if (!read.error.empty()) return Refuse(err, kFailed, *file + ": " + read.error + "; nothing written");
    for (const std::string& note : read.notes) out << "! " << note << '\n';
    // Events imported before are known by UID: an update replaces its copy.
    UidLedger ledger;
    if (!ReadUidLedger(dataFolder, kImportLedger, ledger))
        return Refuse(err, kFailed, "the record of imported UIDs cannot be read; nothing written");
    const UidUpdates updates = SortByUid(read.entries, ledger);
    for (const std::string& note : updates.notes) out << "! " << note << '\n';
    const MergeReport merged = MergeIntoMonthFiles(dataFolder, updates.add, dryRun, kLaw, updates.withdrawn);
    for (const std::string& line : merged.lines) out << line << '\n';
    if (!merged.error.empty()) return Refuse(err, kFailed, merged.error);
    // The ledger is stored only on a real run, after the month files and only when the merge
    // reported no error.
    if (!dryRun)
        if (const SaveResult saved = WriteUidLedger(dataFolder, kImportLedger, ledger); !saved)
            return Refuse(err, kFailed, saved.error);
    out << merged.added << (dryRun ? " would be added, " : " added, ") << merged.present << " already present\n";
    for (const std::string& path : merged.written) out << (dryRun ? "would write " : "wrote ") << path << '\n';
    return 0;
}

}  // namespace pebble
