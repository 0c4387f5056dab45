#include "cli/cli.hpp"

#include <cstdio>
#include <optional>

#include "core/calendar/holidays.hpp"
#include "core/calendar/holidays_current.hpp"
#include "core/calendar/month_calendar.hpp"
#include "core/data/month_file.hpp"
#include "core/data/paths.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

constexpr const char* kUsage =
    "usage: pebblecal-cli holidays YEAR [--law current|fixed] | pebblecal-cli month [YYYYMM] [--dir DIR] [--json]";
constexpr const char* kStateNames[4] = {"平日", "土曜", "日曜", "祝日"};

// A whole decimal number of at most max_digits digits, nothing else.
std::optional<int> ParseNumber(const std::string& text, std::size_t maxDigits) {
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

void RecordJson(const DayRecord& rec, std::ostream& out) {
    out << ", \"record\": {\"value\": " << rec.value << ", \"weekPoint\": " << rec.weekPoint
        << ", \"buttonName\": " << JsonString(rec.buttonName) << ", \"fontName\": " << JsonString(rec.fontName)
        << ", \"memo\": " << JsonString(rec.memo) << ", \"schedules\": [";
    bool first = true;
    for (const TimeSchedule& ts : rec.timeSchedules) {
        out << (first ? "" : ", ") << "{\"start\": " << JsonString(ts.start) << ", \"end\": " << JsonString(ts.end)
            << ", \"attribute\": " << JsonString(ts.attribute) << ", \"message\": " << JsonString(ts.message)
            << ", \"timer\": " << ts.timer << ", \"before\": " << ts.before << "}";
        first = false;
    }
    out << "]}";
}

// The record under its day line: colour names, one line per schedule, memo.
void RecordText(const DayRecord& rec, std::ostream& out) {
    out << "    色: " << SjisToUtf8(rec.buttonName) << " / " << SjisToUtf8(rec.fontName) << '\n';
    for (const TimeSchedule& ts : rec.timeSchedules) {
        out << "    " << SjisToUtf8(ts.start) << "～" << SjisToUtf8(ts.end) << " [" << SjisToUtf8(ts.attribute) << "] "
            << SjisToUtf8(ts.message);
        if (ts.timer != 0)
            out << " (通知 " << ts.before << "分前)\n";
        else
            out << " (通知なし)\n";
    }
    if (rec.memo.empty()) return;
    std::string memo = SjisToUtf8(rec.memo);
    out << "    メモ: ";
    for (std::size_t i = 0; i < memo.size(); ++i) {
        if (memo[i] == '\r' && i + 1 < memo.size() && memo[i + 1] == '\n') continue;
        out << memo[i];
        if (memo[i] == '\n') out << "          ";
    }
    out << '\n';
}

int Fail(std::ostream& err, const std::string& message) {
    err << "pebblecal-cli: " << message << '\n';
    return 2;
}

int Holidays(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::optional<std::string> yearText;
    bool current = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--law") {
            if (++i >= args.size() || (args[i] != "current" && args[i] != "fixed"))
                return Fail(err, "--law needs current or fixed");
            current = args[i] == "current";
        } else if (!yearText) {
            yearText = args[i];
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    if (!yearText) return Fail(err, kUsage);
    const auto year = ParseNumber(*yearText, 4);
    if (!year || *year < 1 || *year > 9999) return Fail(err, "YEAR must be a number from 1 to 9999: " + *yearText);
    const auto isHoliday = current ? IsHolidayCurrent : IsHolidayFixed;
    for (int month = 1; month <= 12; ++month) {
        for (int d = 1; d <= MonthLength(*year, month); ++d) {
            if (!isHoliday(*year, month, d)) continue;
            char line[32];
            std::snprintf(line, sizeof line, "%04d-%02d-%02d", *year, month, d);
            out << line << '\n';
        }
    }
    return 0;
}

int Month(const std::vector<std::string>& args, const Clock& clock, std::ostream& out, std::ostream& err) {
    std::optional<std::string> yyyymm;
    bool json = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--dir") {
            if (++i >= args.size()) return Fail(err, "--dir needs a folder");
            SetDataDirectory(args[i]);
        } else if (!yyyymm && !args[i].empty() && args[i][0] != '-') {
            yyyymm = args[i];
        } else {
            return Fail(err, "unknown argument: " + args[i]);
        }
    }
    int year = 0;
    int month = 0;
    if (yyyymm) {
        const auto value = ParseNumber(*yyyymm, 6);
        if (!value || yyyymm->size() != 6 || *value / 100 < 1 || *value % 100 < 1 || *value % 100 > 12)
            return Fail(err, "YYYYMM must be a month such as 200503: " + *yyyymm);
        year = *value / 100;
        month = *value % 100;
    } else {
        const auto now = clock.Now();
        if (!now) return Fail(err, "the local time is not available");
        year = now->year;
        month = now->month;
    }
    const MonthCalendar cal = MonthAt(year, month);
    MonthSchedule schedule;
    ReadMonthFile(cal.monthKey, schedule);  // a missing or unreadable file shows no records
    const auto recordOf = [&](int d) { return schedule.Find(DayKey(year, month, d)); };
    if (json) {
        out << "{\"yyyymm\": \"" << cal.monthKey << "\", \"days\": [";
        for (int d = 1; d <= cal.Length(); ++d) {
            const auto i = static_cast<std::size_t>(d - 1);
            if (d > 1) out << ", ";
            out << "{\"day\": " << d << ", \"weekday\": " << (cal.firstWeekday + d - 1) % 7
                << ", \"state\": " << cal.dayState[i];
            if (const DayRecord* rec = recordOf(d)) RecordJson(*rec, out);
            out << "}";
        }
        out << "]}\n";
        return 0;
    }
    for (int d = 1; d <= cal.Length(); ++d) {
        const auto i = static_cast<std::size_t>(d - 1);
        char num[16];
        std::snprintf(num, sizeof num, "%2d", d);
        out << num << ' ' << WeekdayName(cal.firstWeekday + d - 1) << ' '
            << kStateNames[cal.dayState[i]] << '\n';
        if (const DayRecord* rec = recordOf(d)) RecordText(*rec, out);
    }
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, const Clock& clock, std::ostream& out, std::ostream& err) {
    if (args.empty()) return Fail(err, kUsage);
    if (args[0] == "holidays") return Holidays(args, out, err);
    if (args[0] == "month") return Month(args, clock, out, err);
    return Fail(err, kUsage);
}

}  // namespace pebble
