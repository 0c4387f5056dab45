/*
 * Spells a day's numbers and timer fields as the month file stores them, and builds the record a
 * day without one gets. A spelling kept from the file wins over the program's own.
 */
#include "core/data/stored_day.hpp"

#include <cstdio>

#include "core/data/month_file.hpp"

namespace pebble {

std::string TwoDigits(int n) {
    char buf[16];
    // Pads to two digits, so 7 gives "07"; 16 bytes hold any int.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

std::string Spelt(const std::string& kept, int number) { return kept.empty() ? TwoDigits(number) : kept; }
std::string TimerText(const TimeSchedule& ts) {
    if (!ts.timerText.empty()) return ts.timerText;
    return ts.notify ? "ON" : "OFF";
}
std::string BeforeText(const TimeSchedule& ts) {
    return ts.beforeText.empty() ? std::to_string(ts.before.count()) : ts.beforeText;
}

DayRecord DefaultDay(const Date& date, const HolidayCalendar& holidays) {
    DayRecord rec;
    rec.value = Number(date.day());
    rec.weekPoint = WeekdayNumber(WeekdayOf(date));
    rec.buttonName = kDefaultButtonName;
    rec.fontName = DefaultFontName(date, holidays);
    return rec;
}

}  // namespace pebble
