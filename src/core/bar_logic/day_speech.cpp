/*
 * Builds the Shift_JIS strings a screen reader speaks for the strip: the month heading, and for a
 * day a name of date, weekday, holiday and a today mark, plus a description of one line per time
 * schedule and then the memo's first line. ShownDaySpeech checks the day against the shown month,
 * finds its date, holiday name and record, and hands them to SpeakDay.
 */
#include "core/bar_logic/day_speech.hpp"

#include "core/bar_logic/day_tips.hpp"
#include "core/text/encoding.hpp"

namespace pebble {

namespace {

// Literals are converted so they join the record's Shift_JIS fields in one encoding.
std::string Sjis(std::string_view utf8) { return Utf8ToSjis(utf8); }

// "10:00 定例会議、11:00まで、会議、5分前に通知": the start and what it is
// come first, as the user listens for them; the rest follows.
std::string SpeakSchedule(const TimeSchedule& s) {
    const bool hasMessage = !s.message.empty();
    std::string line = s.start + " " + (hasMessage ? s.message : s.attribute);
    const std::string comma = Sjis("、");
    if (!s.end.empty()) line += comma + s.end + Sjis("まで");
    // The attribute follows only a message; without one it already leads the line.
    if (hasMessage && !s.attribute.empty()) line += comma + s.attribute;
    if (s.notify) line += comma + std::to_string(s.before.count()) + Sjis("分前に通知");
    return line;
}

// The memo's first line; the reader gives its breaks as CR LF.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find_first_of("\r\n")); }

}  // namespace

std::string MonthSpeech(const YearMonth& month) {
    return std::to_string(Number(month.year())) + Sjis("年") + std::to_string(Number(month.month())) + Sjis("月");
}

DaySpeech SpeakDay(const Date& date, std::string_view holidayName, bool today, const DayRecord* record) {
    DaySpeech speech;
    speech.name = std::to_string(Number(date.month())) + Sjis("月") + std::to_string(Number(date.day())) + Sjis("日 ") +
                  Sjis(std::string(WeekdayName(WeekdayOf(date))) + "曜日");
    if (!holidayName.empty()) speech.name += " " + std::string(holidayName);
    if (today) speech.name += Sjis(" 今日");
    // A day without a record keeps an empty description.
    if (record == nullptr) return speech;
    std::string lines;
    // The newline goes only between lines, so the description never starts with one.
    for (const TimeSchedule& s : record->timeSchedules) lines += (lines.empty() ? "" : "\n") + SpeakSchedule(s);
    const std::string memo = FirstLine(record->memo);
    if (!memo.empty()) lines += (lines.empty() ? "" : "\n") + Sjis("メモ ") + memo;
    speech.description = std::move(lines);
    return speech;
}

std::optional<DaySpeech> ShownDaySpeech(const MonthCalendar& shown, const MonthSchedule& schedule,
                                        const HolidayCalendar& holidays, const DateInfo& today, int day) {
    // Days past the month's end, such as 31 in a 30-day month, get no speech.
    if (day < 1 || day > shown.Length()) return std::nullopt;
    const Date date = DayOf(shown.month, day);
    return SpeakDay(date, Sjis(holidays.HolidayName(date)), today.date == date, ShownRecord(shown, schedule, day));
}

}  // namespace pebble
