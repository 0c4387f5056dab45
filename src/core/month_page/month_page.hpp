#pragma once
// The month as a plain HTML page for the user's web browser: every day with
// its colours, holiday mark, free memo and time schedules. The page has no
// script, and every text from the month file is escaped, so a memo holding
// markup shows as text.
#include <string>

#include "core/calendar/holidays.hpp"
#include "core/data/color_table.hpp"
#include "core/data/month_schedule.hpp"
#include "core/data/paths.hpp"
#include "core/data/save_result.hpp"

namespace pebble {

// Text escaped for HTML content and attribute values (UTF-8 in and out).
std::string HtmlEscape(const std::string& text);

// The page (UTF-8) of the schedule `month` of the month `shown`; day colours
// come from `colors` by the days' colour names, holiday marks from `holidays`.
std::string MonthPageHtml(const MonthSchedule& month, const YearMonth& shown, const ColorTable& colors,
                          const HolidayCalendar& holidays);

// The private folder the pages go to: "pebblecal" under the cache home.
std::string MonthPageFolder(const XdgHomes& homes);

// Writes the page of `month` as "<month key>.html" into `folder`, which is
// created for the user alone (0700); returns the page's path in `path`.
SaveResult WriteMonthPage(const std::string& folder, const YearMonth& month, const std::string& html,
                          std::string& path);

}  // namespace pebble
