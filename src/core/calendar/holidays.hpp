#pragma once
// Japanese public holidays. The default rule set is the law as it stands;
// the law as it stood in 2003-2006, applied to every year alike, is the other
// choice. The month form and the per-date form give the same answer for
// every date.
#include <chrono>
#include <string_view>

#include "core/calendar/date.hpp"
#include "core/calendar/date_info.hpp"
#include "core/calendar/month_calendar.hpp"

namespace pebble {

enum class HolidayLaw : int {
    Fixed = 0,    // the 2003-2006 rules for every year
    Current = 1,  // the law as it stands, with its history
};

// The settings' CALENDAR holidays value: 1 the law as it stands, anything
// else the fixed rules.
constexpr HolidayLaw HolidayLawOfSetting(int holidays) {
    return holidays == 1 ? HolidayLaw::Current : HolidayLaw::Fixed;
}

// The names of the days off that follow from other holidays (UTF-8).
inline constexpr std::string_view kSubstituteHoliday = "振替休日";
inline constexpr std::string_view kCitizensHoliday = "国民の休日";

enum Equinox : int { kVernal = 0, kAutumnal = 1 };

// Day of March (vernal) or September (autumnal).
int EquinoxDay(int year, Equinox which);

// The holidays under one rule set. Start-up chooses it from the settings
// and hands it to whatever sets up months or dates; it is a plain value, so
// a change of the setting is a new value handed down again.
class HolidayCalendar {
public:
    constexpr HolidayCalendar() = default;  // the law as it stands
    constexpr explicit HolidayCalendar(HolidayLaw law) : law_(law) {}

    constexpr HolidayLaw Law() const { return law_; }

    // Sets DayState::kHoliday for the holidays of the calendar's month; the
    // weekday states must already be in place.
    void MarkHolidays(MonthCalendar& cal) const;
    // True when the date would have DayState::kHoliday in its month.
    bool IsHoliday(const Date& date) const;
    // Every day off, a holiday on a Sunday included.
    bool IsDayOff(const Date& date) const;
    // The name of every day off, a holiday on a Sunday included: the law's
    // name ("成人の日"), kSubstituteHoliday or kCitizensHoliday (UTF-8);
    // empty on other days and for an invalid date.
    std::string_view HolidayName(const Date& date) const;
    // The date with its weekday and holiday flag.
    DateInfo Describe(const Date& date) const;

    bool operator==(const HolidayCalendar&) const = default;

private:
    HolidayLaw law_ = HolidayLaw::Current;
};

// The fixed rule set alone.
void MarkHolidaysFixed(MonthCalendar& cal);
bool IsHolidayFixed(const Date& date);
// Every day off of the fixed rule set, a holiday on a Sunday included.
bool IsDayOffFixed(const Date& date);
std::string_view HolidayNameFixed(const Date& date);

}  // namespace pebble
