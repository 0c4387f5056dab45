/*
 * Renders one month's schedules as a standalone HTML page and writes it into a private cache
 * folder. MonthPageHtml builds the head, then one DayRow for each day of the month. Each row is
 * coloured from the day's record names through the colour table and holds the holiday name, an
 * almanac line, the schedules and the memo. All month-file text goes through Shown, which converts
 * and escapes it before it enters the markup. WriteMonthPage writes the finished page and returns
 * its path through `path`.
 */
#include "core/month_page/month_page.hpp"

#include <sys/stat.h>
#include <cstdio>
#include <filesystem>

#include "core/calendar/date_info.hpp"
#include "core/calendar/holidays.hpp"
#include "core/calendar/lunisolar.hpp"
#include "core/data/atomic_file.hpp"
#include "core/dialog_logic/color_names.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// Lowercase #rrggbb: red 255, green 128, blue 0 gives #ff8000.
std::string CssColor(ColorRef c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return buf;
}

// Month-file text (Shift_JIS) as escaped HTML, line breaks kept.
std::string Shown(const std::string& sjis) {
    std::string out;
    // Escaping comes before <br> is inserted, so only the inserted breaks are markup. CR is
    // dropped, so a CRLF gives one break.
    for (char ch : HtmlEscape(SjisToUtf8(sjis))) {
        if (ch == '\r') continue;
        if (ch == '\n') {
            out += "<br>";
        } else {
            out += ch;
        }
    }
    return out;
}

std::string ScheduleLine(const TimeSchedule& s) {
    std::string line = Shown(s.start) + "～" + Shown(s.end);
    if (!s.attribute.empty()) line += " [" + Shown(s.attribute) + "]";
    line += " " + Shown(s.message);
    if (s.notify) line += " (" + std::to_string(s.before.count()) + "分前に通知)";
    return line;
}

std::string DayRow(const MonthSchedule& month, const Date& day, const ColorTable& colors,
                   const HolidayCalendar& holidays, const AlmanacMonth& almanac) {
    const DateInfo date = holidays.Describe(day);
    const DayRecord* rec = month.Find(DayKey(day));
    // Without a record, or with an empty name, the day uses "normal" and the default text colour
    // name for its kind.
    const std::string back = rec && !rec->buttonName.empty() ? rec->buttonName : "normal";
    const std::string text = rec && !rec->fontName.empty() ? rec->fontName : DefaultTextName(date);
    // A name the table lacks looks as on the strip: the missing colour's
    // face, the caption of the day's kind.
    const ColorRef backColor =
        colors.Find(ColorGroup::Button, back).value_or(rec != nullptr ? kMissingColor : Rgb(255, 255, 255));
    // An unknown text colour name falls back to the default name's colour, and then to black.
    const ColorRef textColor =
        colors.Find(ColorGroup::Font, text)
            .value_or(colors.Find(ColorGroup::Font, DefaultTextName(date)).value_or(Rgb(0, 0, 0)));

    std::string row = "<tr style=\"background:" + CssColor(backColor) + ";color:" + CssColor(textColor) + "\">";
    row += "<td class=\"day\">" + std::to_string(Number(day.day())) + "日（" + std::string(WeekdayName(date.weekday)) +
           "）";
    // The holiday's name on every day off, a Sunday's included.
    const std::string_view holidayName = holidays.HolidayName(day);
    if (!holidayName.empty()) row += "<br><span class=\"holiday\">" + std::string(holidayName) + "</span>";
    // A length of 0 means there is no almanac for the month; otherwise day N reads entry N-1.
    if (almanac.length != 0) {
        row += "<br><span class=\"almanac\">" +
               AlmanacLine(almanac.days[static_cast<std::size_t>(Number(day.day()) - 1)]) + "</span>";
    }
    row += "</td><td>";
    if (rec) {
        for (const TimeSchedule& s : rec->timeSchedules) row += "<div>" + ScheduleLine(s) + "</div>";
    }
    row += "</td><td>";
    if (rec) row += Shown(rec->memo);
    row += "</td></tr>\n";
    return row;
}

}  // namespace

// Escapes the five characters that matter in text and in quoted attributes; all other bytes pass
// through, so UTF-8 stays intact.
std::string HtmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

std::string MonthPageHtml(const MonthSchedule& month, const YearMonth& shown, const ColorTable& colors,
                          const HolidayCalendar& holidays) {
    const std::string title =
        std::to_string(Number(shown.year())) + "年" + std::to_string(Number(shown.month())) + "月の予定";
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"ja\">\n<head>\n<meta charset=\"utf-8\">\n"
        // No script, no outside resource: the page only shows the month.
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">\n"
        "<title>" +
        title +
        "</title>\n"
        "<style>\n"
        "body{font-family:sans-serif;margin:1em}\n"
        "table{border-collapse:collapse;width:100%}\n"
        "th,td{border:1px solid #888;padding:4px 6px;vertical-align:top;text-align:left}\n"
        "th{background:#eee;color:#000}\n"
        "td.day{white-space:nowrap;width:6em}\n"
        ".holiday,.almanac{font-size:smaller}\n"
        "</style>\n</head>\n<body>\n<h1>" +
        title +
        "</h1>\n"
        "<table>\n<tr><th>日付</th><th>タイムスケジュール</th><th>フリーメモ</th></tr>\n";
    const AlmanacMonth almanac = AlmanacMonthOf(shown);
    // One row for every day from 1 to MonthLength, whether or not the day has a record.
    for (int day = 1; day <= MonthLength(shown); ++day)
        html += DayRow(month, DayOf(shown, day), colors, holidays, almanac);
    html += "</table>\n</body>\n</html>\n";
    return html;
}

// Pages go into a pebblecal folder under the XDG cache home.
std::string MonthPageFolder(const XdgHomes& homes) { return JoinPath(homes.cache, "pebblecal"); }

SaveResult WriteMonthPage(const std::string& folder, const YearMonth& month, const std::string& html,
                          std::string& path) {
    std::error_code ec;
    // create_directories also succeeds when the folder already exists, and then leaves ec clear.
    std::filesystem::create_directories(folder, ec);
    // The pages show the user's schedules: the folder is the user's alone,
    // also when an earlier run or another program made it.
    if (ec || chmod(folder.c_str(), S_IRWXU) != 0) {
        // The error names create_directories' message when that step failed; otherwise chmod was
        // the step that failed.
        return SaveResult{false, folder + ": " + (ec ? ec.message() : std::string("chmod failed"))};
    }
    // The file is named by MonthKey, so a new page for a month replaces the last one written for
    // it.
    path = folder + "/" + MonthKey(month) + ".html";
    return WriteFileAtomically(path, html);
}

}  // namespace pebble
