#include "core/calendar/lunisolar.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/calendar/holidays.hpp"

namespace pebble {

namespace {

// Three events lie closer to midnight than delta T is known for their
// years, so their dates follow from the delta T model itself (here
// Espenak-Meeus): the new moons of 2074-08-22 23:59:06 and 2097-01-13
// 23:59:48 JST, which start lunations on the 22nd and 13th (on the 23rd and
// 14th with a delta T some 15-60 s smaller), and 雨水 2030-02-18 23:59:47.
#include "core/calendar/lunisolar_table.inc"

using std::chrono::days;
using std::chrono::sys_days;

constexpr sys_days kTableEpoch{std::chrono::year{1953} / 1 / 1};  // minute 0, JST
constexpr std::int32_t kMinutesPerDay = 1440;

constexpr std::span<const std::int32_t> kMoons{kNewMoonMinutes};
constexpr std::span<const std::int32_t> kTerms{kSolarTermMinutes};

constexpr std::array<std::string_view, 6> kRokuyoNames{"大安", "赤口", "先勝", "友引", "先負", "仏滅"};

// By solar longitude / 15 degrees.
constexpr std::array<std::string_view, 24> kTermNames{
    "春分", "清明", "穀雨", "立夏", "小満", "芒種", "夏至", "小暑", "大暑", "立秋", "処暑", "白露",
    "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至", "小寒", "大寒", "立春", "雨水", "啓蟄",
};

constexpr int kWinterSolstice = 270;

// Events are named on the JST date in which they fall: dates are compared,
// never times.
sys_days DayOf(std::int32_t minute) { return kTableEpoch + days{minute / kMinutesPerDay}; }

// Index of the first event on `day` or after it.
std::size_t FirstFrom(std::span<const std::int32_t> events, sys_days day) {
    const auto minute = static_cast<std::int32_t>((day - kTableEpoch).count()) * kMinutesPerDay;
    return static_cast<std::size_t>(std::ranges::lower_bound(events, minute) - events.begin());
}

// The lunation holding `day`: index of its new moon.
std::size_t LunationOf(sys_days day) { return FirstFrom(kMoons, day + days{1}) - 1; }

sys_days LunationStart(std::size_t lunation) { return DayOf(kMoons[lunation]); }

int TermDegrees(std::size_t term) { return (kFirstTermDegrees + 15 * static_cast<int>(term)) % 360; }

// A principal term (solar longitude a multiple of 30 degrees) dated within the lunation.
bool HoldsPrincipalTerm(std::size_t lunation) {
    const sys_days end = LunationStart(lunation + 1);
    for (std::size_t j = FirstFrom(kTerms, LunationStart(lunation)); j < kTerms.size() && DayOf(kTerms[j]) < end; ++j) {
        if (TermDegrees(j) % 30 == 0) return true;
    }
    return false;
}

struct LunarMonth {
    int number = 0;
    bool leap = false;
};

// The month holding the winter solstice is the 11th. When 13 lunations lie
// between two 11th months, the first after the 11th without a principal term
// is the leap month. This equals the Tenpō rule (春分 in the 2nd month, 夏至
// in the 5th, 秋分 in the 8th, 冬至 in the 11th) in every year 1955-2100
// except 2033-34, where no numbering satisfies the Tenpō rule; this reading
// gives a leap 11th month there, as the calendar publishers recommend and
// most published calendars print. "A month without a principal term is a
// leap month" alone would be wrong in some years: 1965-09-25, 1985-02-20,
// 2034-02-19 and 2053-02-19 start ordinary months.
LunarMonth MonthOfLunation(std::size_t lunation) {
    std::size_t solstice = FirstFrom(kTerms, LunationStart(lunation + 1)) - 1;
    while (TermDegrees(solstice) != kWinterSolstice) --solstice;
    const std::size_t eleventh = LunationOf(DayOf(kTerms[solstice]));
    const std::size_t nextEleventh = LunationOf(DayOf(kTerms[solstice + 24]));
    std::size_t offset = lunation - eleventh;
    bool leap = false;
    if (nextEleventh - eleventh == 13) {
        for (std::size_t k = eleventh + 1; k < nextEleventh; ++k) {
            if (HoldsPrincipalTerm(k)) continue;
            if (lunation >= k) {
                leap = lunation == k;
                --offset;
            }
            break;
        }
    }
    return {static_cast<int>((10 + offset) % 12) + 1, leap};
}

}  // namespace

std::string_view RokuyoName(Rokuyo rokuyo) { return kRokuyoNames[static_cast<std::size_t>(rokuyo)]; }

AlmanacMonth AlmanacMonthOf(const std::chrono::year_month& month) {
    AlmanacMonth result;
    if (!month.ok() || month.year() < kFirstAlmanacYear || month.year() > kLastAlmanacYear) return result;
    const sys_days first{month / 1};
    result.length = static_cast<int>(static_cast<unsigned>((month / std::chrono::last).day()));
    std::size_t lunation = LunationOf(first);
    LunarMonth lunar = MonthOfLunation(lunation);
    std::size_t term = FirstFrom(kTerms, first);
    for (int d = 0; d < result.length; ++d) {
        const sys_days day = first + days{d};
        if (day >= LunationStart(lunation + 1)) lunar = MonthOfLunation(++lunation);
        AlmanacDay& out = result.days[static_cast<std::size_t>(d)];
        out.lunar = {lunar.number, lunar.leap, static_cast<int>((day - LunationStart(lunation)).count()) + 1};
        out.rokuyo = static_cast<Rokuyo>((out.lunar.month + out.lunar.day) % 6);
        if (DayOf(kTerms[term]) == day) out.solarTerm = kTermNames[static_cast<std::size_t>(TermDegrees(term) / 15)];
        while (DayOf(kTerms[term]) <= day) ++term;
    }
    return result;
}

std::optional<AlmanacDay> AlmanacOf(const std::chrono::year_month_day& date) {
    if (!date.ok()) return std::nullopt;
    const AlmanacMonth month = AlmanacMonthOf(date.year() / date.month());
    if (month.length == 0) return std::nullopt;
    return month.days[static_cast<unsigned>(date.day()) - 1];
}

std::string LunarDateText(const LunarDate& lunar) {
    std::string text = "旧";
    if (lunar.leap) text += "閏";
    return text + std::to_string(lunar.month) + "月" + std::to_string(lunar.day) + "日";
}

std::string AlmanacLine(const AlmanacDay& day) {
    std::string line = LunarDateText(day.lunar) + "　" + std::string(RokuyoName(day.rokuyo));
    if (!day.solarTerm.empty()) line += "　" + std::string(day.solarTerm);
    return line;
}

std::string DayNotes(const std::chrono::year_month_day& date, const HolidayCalendar& holidays,
                     std::string_view separator) {
    std::string notes{holidays.HolidayName(date)};
    if (const auto almanac = AlmanacOf(date)) {
        if (!notes.empty()) notes += separator;
        notes += AlmanacLine(*almanac);
    }
    return notes;
}

}  // namespace pebble
