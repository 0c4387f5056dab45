/*
 * Counts, across every month file in a folder, the days whose record names one colour in the
 * chosen group. Only names of six digits followed by ".xml" are read. Files that do not read are
 * skipped, so their days go uncounted.
 */
#include "core/data/color_use.hpp"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/data/month_file.hpp"

namespace pebble {

namespace {

// "YYYYMM.xml": the month key, else "".
std::string MonthKeyOf(const std::string& fileName) {
    // Exactly ten characters ending in ".xml": "202403.xml" gives "202403", while "2024.xml" or
    // "20240a.xml" give "".
    if (fileName.size() != 10 || fileName.substr(6) != ".xml") return {};
    for (std::size_t i = 0; i < 6; ++i) {
        if (std::isdigit(static_cast<unsigned char>(fileName[i])) == 0) return {};
    }
    return fileName.substr(0, 6);
}

}  // namespace

int DaysUsingColorName(const std::string& folder, ColorGroup group, const std::string& name) {
    int days = 0;
    std::error_code ec;
    // With the error_code form, a folder that cannot be opened gives an empty range, and so 0,
    // without throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string key = MonthKeyOf(entry.path().filename().string());
        if (key.empty()) continue;
        MonthSchedule month;
        // The holidays only matter for a later merge; the names are read as stored.
        if (!ReadMonthFile(folder, key, month, HolidayCalendar{})) continue;
        for (const auto& [dayKey, record] : month) {
            // Each record counts at most once, so the result is a number of days, not of mentions.
            if ((group == ColorGroup::Button ? record.buttonName : record.fontName) == name) ++days;
        }
    }
    return days;
}

}  // namespace pebble
