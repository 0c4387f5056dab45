/*
 * Tests for the texts spoken for the strip: a month name, a shown day's name (date, weekday,
 * holiday name, and a today marker), and a day's description built from its schedules and memo. A
 * separate test covers StepFocus and LandingDay, which move the focus along the strip and across
 * month ends. The speech texts are Shift JIS, so every comparison first converts them to UTF-8.
 */
#include "core/bar_logic/day_speech.hpp"

#include <gtest/gtest.h>

#include "core/bar_logic/strip_focus.hpp"
#include "core/text/encoding.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

// Prints "-" for an absent speech, so a failed comparison still reads as text.
std::string Name(const std::optional<DaySpeech>& speech) { return speech ? SjisToUtf8(speech->name) : "-"; }

TEST(DaySpeech, NameSaysDateWeekdayHolidayAndToday) {
    const HolidayCalendar law;
    const MonthCalendar jan = MonthAt(Ym(2027, 1), law);
    const MonthSchedule none;
    // Today is 8 January 2027; only that day of that month carries the today word.
    const DateInfo today = law.Describe(Ymd(2027, 1, 8));
    EXPECT_EQ(SjisToUtf8(MonthSpeech(Ym(2027, 1))), "2027年1月");
    EXPECT_EQ(Name(ShownDaySpeech(jan, none, law, today, 8)), "1月8日 金曜日 今日");
    // The 11th is a holiday, so its name follows the weekday.
    EXPECT_EQ(Name(ShownDaySpeech(jan, none, law, today, 11)), "1月11日 月曜日 成人の日");
    EXPECT_EQ(Name(ShownDaySpeech(jan, none, law, today, 12)), "1月12日 火曜日");
    // A holiday on a Sunday is still a holiday; the 8th of another month is not today.
    const MonthCalendar feb2026 = MonthAt(Ym(2026, 2), law);
    // 8 February 2026 is a Sunday with no holiday, and it is not in today's month, so nothing
    // follows the weekday.
    EXPECT_EQ(Name(ShownDaySpeech(feb2026, none, law, today, 8)), "2月8日 日曜日");
    // 3 May 2026 falls on a Sunday but still gets its holiday name.
    EXPECT_EQ(Name(ShownDaySpeech(MonthAt(Ym(2026, 5), law), none, law, today, 3)), "5月3日 日曜日 憲法記念日");
    // Day 29 does not exist in February 2026, and day 0 in any month, so both give no speech at
    // all.
    EXPECT_FALSE(ShownDaySpeech(feb2026, none, law, today, 29));
    EXPECT_FALSE(ShownDaySpeech(jan, none, law, today, 0));
}

TEST(DaySpeech, DescriptionGivesEachScheduleThenTheMemosFirstLine) {
    const HolidayCalendar law;
    MonthSchedule schedule;
    // GetOrCreate hands back the stored record, so the edits below land in the schedule.
    DayRecord& day = schedule.GetOrCreate("20270111");
    // The expected text speaks the fourth field right after the start time, then the end time,
    // then the third field, then the notice built from the flag and minutes; the second entry,
    // with an empty end and flag false, gives only its start and third field.
    day.timeSchedules = {{"10:00", "11:00", Utf8ToSjis("会議"), Utf8ToSjis("定例会議"), true, 10min},
                         {"13:00", "", Utf8ToSjis("外出"), "", false, 0min}};
    // Only the memo's first line, up to the CRLF, is spoken after "メモ".
    day.memo = Utf8ToSjis("資料を印刷\r\n二行目");
    schedule.GetOrCreate("20270112").memo = Utf8ToSjis("メモだけ");
    const MonthCalendar jan = MonthAt(Ym(2027, 1), law);
    const DateInfo today = law.Describe(Ymd(2027, 1, 8));
    EXPECT_EQ(SjisToUtf8(ShownDaySpeech(jan, schedule, law, today, 11)->description),
              "10:00 定例会議、11:00まで、会議、10分前に通知\n"
              "13:00 外出\n"
              "メモ 資料を印刷");
    EXPECT_EQ(SjisToUtf8(ShownDaySpeech(jan, schedule, law, today, 12)->description), "メモ メモだけ");
    // A day with no record still yields a speech, with an empty description.
    EXPECT_EQ(ShownDaySpeech(jan, schedule, law, today, 13)->description, "");
}

TEST(StripFocus, MovesAlongTheMonthAndOverItsEnds) {
    struct Case {
        int day;
        FocusMove move;
        FocusStep step;
    };
    const Case cases[] = {
        {10, FocusMove::kBack, {MonthStep::kShown, 9}},
        {1, FocusMove::kBack, {MonthStep::kPrevious, kLastDayOfMonth}},
        {10, FocusMove::kForward, {MonthStep::kShown, 11}},
        {28, FocusMove::kForward, {MonthStep::kNext, 1}},
        {10, FocusMove::kFirst, {MonthStep::kShown, 1}},
        {10, FocusMove::kLast, {MonthStep::kShown, kLastDayOfMonth}},
        {31, FocusMove::kMonthBack, {MonthStep::kPrevious, 31}},
        {31, FocusMove::kMonthForward, {MonthStep::kNext, 31}},
    };
    // With a 28-day month, back from day 1 goes to the previous month's last-day mark and forward
    // from 28 to the next month's day 1. The month moves keep day 31 unclamped.
    for (const Case& c : cases) EXPECT_EQ(StepFocus(c.day, 28, c.move), c.step) << c.day;
    // LandingDay turns the last-day mark into the month's length and clamps a larger day: 31 into
    // 28 days gives 28, while 15 stays.
    EXPECT_EQ(LandingDay(kLastDayOfMonth, 30), 30);
    EXPECT_EQ(LandingDay(31, 28), 28);
    EXPECT_EQ(LandingDay(15, 28), 15);
}

}  // namespace
}  // namespace pebble
