/*
 * Parses pebblecal-cli's command line and runs one command: holidays and month are handled here,
 * while export, import and sync are handed on. Month files hold Shift JIS text, so their text
 * fields go through SjisToUtf8 before they are printed, either as plain lines or escaped into
 * JSON. Argument errors go through Fail, which prints the fault and the usage to err and yields 2.
 * A month file that exists but cannot be read yields 1. Each command starts from a
 * default-constructed HolidayCalendar, which --law replaces.
 */
#include "cli/cli.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/ical_commands.hpp"
#include "cli/sync_command.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/lunisolar.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/month_file.hpp"
#include "core/text/encoding.hpp"
#include "core/text/number.hpp"

namespace pebble {

namespace {

// Printed alone after an argument error, and before kHelp for --help.
constexpr const char* kUsage =
    "usage: pebblecal-cli holidays YEAR [--law current|fixed]\n"
    "       pebblecal-cli month [YYYYMM] [--dir DIR] [--json] [--law current|fixed]\n"
    "       pebblecal-cli export FROM TO [--dir DIR] [--output FILE]\n"
    "       pebblecal-cli import FILE [--dir DIR] [--dry-run]\n"
    "       pebblecal-cli sync --url URL [--user USER] [--password-command CMD] [--calendar NAME] [--dir DIR]\n"
    "                          [--dry-run] [--force-delete] [--pin sha256//KEY] [--allow-http]\n"
    "                          [--password-stdin] [--list-calendars | --store-password | --has-password]\n"
    "       pebblecal-cli --help | --version\n";
constexpr const char* kHelp =
    "Japanese public holidays and the bar's month files, in UTF-8. Only import and sync\n"
    "change month files.\n"
    "\n"
    "  holidays YEAR      the holidays of YEAR (1-9999), Sundays included, one YYYY-MM-DD line each\n"
    "    --law current    each year under the law of its time (default)\n"
    "    --law fixed      the rules of 2003-2006 for every year\n"
    "  month [YYYYMM]     every day of the month (default: this month): weekday, kind, holiday name,\n"
    "                     old lunisolar date, rokuyo and solar term (1955-2100); its records below it\n"
    "    --dir DIR        read the month file from DIR, not from the bar's data folder\n"
    "    --json           the month as one JSON object\n"
    "    --law LAW        the holidays of the month under LAW (default: current)\n"
    "  export FROM TO     the month files of FROM to TO (YYYYMM) as one iCalendar file\n"
    "    --output FILE    write it to FILE (replaced whole), not to standard output\n"
    "  import FILE        an iCalendar file merged into the month files\n"
    "    --dry-run        print what would change and write nothing\n"
    "  sync --url URL     the month files and a CalDAV calendar, both ways (see pebblecal-cli(1))\n"
    "  export, import and sync take --dir DIR as month does.\n"
    "  -h, --help         this help\n"
    "  -V, --version      the version\n"
    "\n"
    "Exit status: 0 done, 1 a file could not be read or written or a sync could not finish,\n"
    "2 a wrong call (its fault and the usage on standard error).\n"
    "See pebblecal-cli(1).\n";
// Indexed by the numeric value of a day's state from MonthCalendar::StateOf; the JSON output gives
// that same number as "state".
constexpr const char* kStateNames[4] = {"平日", "土曜", "日曜", "祝日"};

// A whole decimal number of at most max_digits digits, nothing else.
std::optional<int> ParseNumber(const std::string& text, std::size_t maxDigits) {
    // The digit bound keeps the value within int. With maxDigits 4, "2025" gives 2025 and "0042"
    // gives 42, while "", "12345" and "20a5" give nullopt; no sign is accepted.
    if (text.empty() || text.size() > maxDigits) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string JsonString(std::string_view sjis) {
    std::string out = "\"";
    for (const char ch : SjisToUtf8(sjis)) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", c);
                out += esc;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

// Starts with a comma because it continues a day object the caller has opened; it closes only the
// record object it adds.
void RecordJson(const DayRecord& rec, std::ostream& out) {
    out << ", \"record\": {\"value\": " << rec.value << ", \"weekPoint\": " << rec.weekPoint
        << ", \"buttonName\": " << JsonString(rec.buttonName) << ", \"fontName\": " << JsonString(rec.fontName)
        << ", \"memo\": " << JsonString(rec.memo) << ", \"schedules\": [";
    // first picks the separator, so the schedules array never starts with a comma.
    bool first = true;
    for (const TimeSchedule& ts : rec.timeSchedules) {
        out << (first ? "" : ", ") << "{\"start\": " << JsonString(ts.start) << ", \"end\": " << JsonString(ts.end)
            << ", \"attribute\": " << JsonString(ts.attribute) << ", \"message\": " << JsonString(ts.message)
            << ", \"timer\": " << (ts.notify ? 1 : 0) << ", \"before\": " << ts.before.count() << "}";
        first = false;
    }
    out << "]}";
}

// The record under its day line: colour names, one line per schedule, memo.
void RecordText(const DayRecord& rec, std::ostream& out) {
    out << "    色: " << SjisToUtf8(rec.buttonName) << " / " << SjisToUtf8(rec.fontName) << '\n';
    for (const TimeSchedule& ts : rec.timeSchedules) {
        // Start and end pass through HalfWidthDigits before conversion and are joined by a
        // full-width tilde. A schedule without notification is marked as such rather than left
        // blank.
        out << "    " << SjisToUtf8(HalfWidthDigits(ts.start)) << "～" << SjisToUtf8(HalfWidthDigits(ts.end)) << " ["
            << SjisToUtf8(ts.attribute) << "] " << SjisToUtf8(ts.message);
        if (ts.notify) out << " (通知 " << ts.before.count() << "分前)\n";
        else out << " (通知なし)\n";
    }
    // An empty memo prints no line at all.
    if (rec.memo.empty()) return;
    std::string memo = SjisToUtf8(rec.memo);
    out << "    メモ: ";
    // A CR directly before an LF is dropped. Each LF is followed by ten spaces, so the later lines
    // of a multi-line memo stay indented instead of starting at column zero.
    for (std::size_t i = 0; i < memo.size(); ++i) {
        if (memo[i] == '\r' && i + 1 < memo.size() && memo[i + 1] == '\n') continue;
        out << memo[i];
        if (memo[i] == '\n') out << "          ";
    }
    out << '\n';
}

// A wrong call: its fault, if any, then the usage.
int Fail(std::ostream& err, const std::string& message = {}) {
    // Without a message, as for an empty command line, only the usage is printed.
    if (!message.empty()) err << "pebblecal-cli: " << message << '\n';
    err << kUsage;
    return 2;
}

// The value after "--law" at args[i], which moves past it; nullopt when it is
// missing or unknown.
std::optional<HolidayCalendar> LawArgument(const std::vector<std::string>& args, std::size_t& i) {
    // i is advanced even when the value is missing or unknown; the callers then return at once, so
    // the position is not used again.
    if (++i >= args.size()) return std::nullopt;
    if (args[i] == "current") return HolidayCalendar{HolidayLaw::Current};
    if (args[i] == "fixed") return HolidayCalendar{HolidayLaw::Fixed};
    return std::nullopt;
}

// The almanac fields of a day: the holiday's name on a day off, the old
// calendar date and 六曜 within 1955-2100, the solar term on its day.
void AlmanacJson(std::string_view holiday, const AlmanacMonth& almanac, int d, std::ostream& out) {
    // The name is empty on days that are not holidays, which leaves the field out.
    if (!holiday.empty()) out << ", \"holiday\": \"" << holiday << '"';
    // A zero length means the almanac has no days for this month, so only the holiday, if any, is
    // written.
    if (almanac.length == 0) return;
    // Days count from 1 and the array from 0.
    const AlmanacDay& a = almanac.days[static_cast<std::size_t>(d - 1)];
    out << ", \"kyureki\": {\"month\": " << a.lunar.month << ", \"leap\": " << (a.lunar.leap ? "true" : "false")
        << ", \"day\": " << a.lunar.day << "}, \"rokuyo\": \"" << RokuyoName(a.rokuyo) << '"';
    if (!a.solarTerm.empty()) out << ", \"sekki\": \"" << a.solarTerm << '"';
}

// The same after the day line's kind: " 成人の日 旧11月5日 大安 冬至".
void AlmanacText(std::string_view holiday, const AlmanacMonth& almanac, int d, std::ostream& out) {
    if (!holiday.empty()) out << ' ' << holiday;
    if (almanac.length == 0) return;
    const AlmanacDay& a = almanac.days[static_cast<std::size_t>(d - 1)];
    out << ' ' << LunarDateText(a.lunar) << ' ' << RokuyoName(a.rokuyo);
    if (!a.solarTerm.empty()) out << ' ' << a.solarTerm;
}

constexpr const char* kLawNeeded = "--law needs current or fixed";

// The first argument that is not --law becomes the year text whatever its form, and a second such
// argument is an error. The year is checked only after the loop, so a bad --law anywhere is
// reported first.
int Holidays(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> yearText;
    HolidayCalendar holidays;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--law") {
            const auto chosen = LawArgument(args, i);
            if (!chosen) return Fail(err, kLawNeeded);
            holidays = *chosen;
        } else if (!yearText) {
            yearText = args[i];
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    if (!yearText) return Fail(err, "holidays needs a YEAR");
    const auto year = ParseNumber(*yearText, 4);
    // The four-digit limit and the range check together accept 1 to 9999; "0" parses but is
    // refused here.
    if (!year || *year < 1 || *year > 9999) return Fail(err, "YEAR must be a number from 1 to 9999: " + *yearText);
    for (unsigned m = 1; m <= 12; ++m) {
        const YearMonth month = std::chrono::year{*year} / std::chrono::month{m};
        for (int d = 1; d <= MonthLength(month); ++d) {
            if (!holidays.IsDayOff(DayOf(month, d))) continue;
            char line[32];
            // Zero-padded, so a day off in year 5 prints as 0005-01-01.
            std::snprintf(line, sizeof line, "%04d-%02d-%02d", *year, static_cast<int>(m), d);
            out << line << '\n';
        }
    }
    return 0;
}

// dataFolder is taken by value, so --dir changes only this call's copy.
int Month(const std::vector<std::string>& args, const Clock& clock, std::string dataFolder, std::ostream& out,
          std::ostream& err) {
    std::optional<std::string> yyyymm;
    bool json = false;
    HolidayCalendar holidays;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--law") {
            const auto chosen = LawArgument(args, i);
            if (!chosen) return Fail(err, kLawNeeded);
            holidays = *chosen;
        } else if (args[i] == "--dir") {
            if (++i >= args.size()) return Fail(err, "--dir needs a folder");
            dataFolder = args[i];
        } else if (!yyyymm && !args[i].empty() && args[i][0] != '-') {
            yyyymm = args[i];
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    YearMonth month{};
    if (yyyymm) {
        const std::optional<YearMonth> parsed = ParseMonthKey(*yyyymm);
        if (!parsed) return Fail(err, "YYYYMM must be a month such as 200503: " + *yyyymm);
        month = *parsed;
    } else {
        // Without YYYYMM the month is the clock's current one; a clock with no local time ends the
        // call with 2 through Fail.
        const auto now = clock.Now();
        if (!now) return Fail(err, "the local time is not available");
        month = MonthOf(now->date);
    }
    // One holiday calendar feeds the day states, the month file read and the holiday names, so
    // --law changes all three together.
    const MonthCalendar cal = MonthAt(month, holidays);
    const std::string monthKey = MonthKey(month);
    MonthSchedule schedule;
    // A missing file is an empty month; one that is there but cannot be read
    // or parsed is a failure, not an empty month.
    const MonthRead read = ReadMonthFile(dataFolder, monthKey, schedule, holidays);
    // The notice is built before the state is checked, so a file that reads but still has
    // something to report gets it printed below without failing the call.
    const std::string notice = MonthReadNotice(read, MonthFilePath(dataFolder, monthKey));
    if (read.state == MonthFileState::Unreadable || read.state == MonthFileState::Malformed) {
        err << "pebblecal-cli: " << notice << '\n';
        return 1;
    }
    if (!notice.empty()) err << "pebblecal-cli: " << notice << '\n';
    // Records are found by each date's day key; a day without one gives a null pointer and prints
    // no record.
    const auto recordOf = [&](int d) { return schedule.Find(DayKey(DayOf(month, d))); };
    const AlmanacMonth almanac = AlmanacMonthOf(month);
    const auto holidayOf = [&](int d) { return holidays.HolidayName(DayOf(month, d)); };
    if (json) {
        // The whole month is one JSON object on one line, with its days in date order.
        out << "{\"yyyymm\": \"" << monthKey << "\", \"days\": [";
        for (int d = 1; d <= cal.Length(); ++d) {
            if (d > 1) out << ", ";
            // The weekday is stepped from the month's first weekday: day d lies d - 1 days after
            // day 1.
            out << "{\"day\": " << d << ", \"weekday\": " << WeekdayNumber(WeekdayAfter(cal.firstWeekday, d - 1))
                << ", \"state\": " << static_cast<int>(cal.StateOf(d));
            AlmanacJson(holidayOf(d), almanac, d, out);
            if (const DayRecord* rec = recordOf(d)) RecordJson(*rec, out);
            out << "}";
        }
        out << "]}\n";
        return 0;
    }
    for (int d = 1; d <= cal.Length(); ++d) {
        char num[16];
        // %2d right-aligns days 1 to 9 with the two-digit days.
        std::snprintf(num, sizeof num, "%2d", d);
        out << num << ' ' << WeekdayName(WeekdayAfter(cal.firstWeekday, d - 1)) << ' '
            << kStateNames[static_cast<std::size_t>(cal.StateOf(d))];
        AlmanacText(holidayOf(d), almanac, d, out);
        out << '\n';
        if (const DayRecord* rec = recordOf(d)) RecordText(*rec, out);
    }
    return 0;
}

}  // namespace

// Help anywhere in the arguments wins over every command, while version counts only as the first
// argument. An empty list is a usage error with 2.
int RunCli(const std::vector<std::string>& args, const Clock& clock, const std::string& dataFolder, std::ostream& out,
           std::ostream& err) {
    if (args.empty()) return Fail(err);
    if (std::ranges::any_of(args, [](const std::string& a) { return a == "-h" || a == "--help"; })) {
        out << kUsage << '\n' << kHelp;
        return 0;
    }
    if (args[0] == "-V" || args[0] == "--version") {
        out << "pebblecal-cli " PEBBLE_VERSION "\n";
        return 0;
    }
    if (args[0] == "holidays") return Holidays(args, out, err);
    if (args[0] == "month") return Month(args, clock, dataFolder, out, err);
    if (args[0] == "export") return ExportCommand(args, clock, dataFolder, out, err);
    if (args[0] == "import") return ImportCommand(args, dataFolder, out, err);
    if (args[0] == "sync") return SyncCommand(args, clock, dataFolder, out, err);
    return Fail(err, "unknown command: " + args[0]);
}

}  // namespace pebble
