/*
 * Tests for the tooltips of the strip's day cells. DayToolTip writes the date with its weekday,
 * then one line per schedule, then the memo, joined by CRLF, and sets flags for schedules and
 * memo. ShownDayTip does this for a day of a shown month under the HolidayCalendar passed in,
 * adding holiday-name and almanac lines. ShownRecord finds that day's record in a MonthSchedule.
 */
#include "core/bar_logic/day_tips.hpp"
#include "core/calendar/holidays.hpp"

#include <gtest/gtest.h>

#include "core/text/encoding.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

TEST(DayTips, ScheduleLinesThenMemo) {
    DayRecord record;
    // A set flag starts the line with "*", otherwise a space; the third field appears in brackets
    // only when it is not empty.
    record.timeSchedules = {
        {"09:00", "10:30", Utf8ToSjis("会議"), Utf8ToSjis("第1会議室"), true, 10min},
        {"13:00", "14:00", "", "lunch", false, 0min},
    };
    // Unlike speech, the tooltip keeps the whole memo, both lines included.
    record.memo = Utf8ToSjis("資料を持参\r\n二行目");
    const DayTip tip = DayToolTip(Ymd(2005, 1, 15), &record, "");
    EXPECT_EQ(SjisToUtf8(tip.text),
              "2005/01/15（土）\r\n"
              "*09:00～10:30[会議]第1会議室\r\n"
              " 13:00～14:00lunch\r\n"
              "資料を持参\r\n二行目");
    EXPECT_TRUE(tip.scheduleMark);
    EXPECT_TRUE(tip.memoMark);
}

TEST(DayTips, RecordWithoutSchedulesOrMemoEndsWithAnEmptyLine) {
    const DayRecord empty;
    // A record with nothing in it still ends the date line with CRLF; a null record gives the bare
    // date line.
    EXPECT_EQ(DayToolTip(Ymd(2005, 3, 5), &empty, ""), (DayTip{Utf8ToSjis("2005/03/05（土）\r\n"), false, false}));
    EXPECT_EQ(DayToolTip(Ymd(2005, 3, 6), nullptr, ""), (DayTip{Utf8ToSjis("2005/03/06（日）"), false, false}));
}

TEST(DayTips, OneTipPerDayOfTheShownMonth) {
    const MonthCalendar feb = MonthAt(Ym(2005, 2), HolidayCalendar{});
    MonthSchedule schedule;
    // Records are keyed by the eight-digit year, month and day.
    schedule.GetOrCreate("20050214").memo = "x";
    schedule.GetOrCreate("20050314").memo = "another month";  // never shown in February
    const auto tip = [&](int day) {
        // A missing tip reads as "none" so every case compares text.
        return SjisToUtf8(ShownDayTip(feb, schedule, day, HolidayCalendar{}).value_or(DayTip{"none"}).text);
    };
    // A day with nothing recorded shows the date and then the old-calendar date with its label.
    EXPECT_EQ(tip(1), "2005/02/01（火）\r\n旧12月23日　仏滅");
    EXPECT_EQ(tip(28), "2005/02/28（月）\r\n旧1月20日　友引");
    // The memo comes after the almanac line.
    EXPECT_EQ(tip(14), "2005/02/14（月）\r\n旧1月6日　赤口\r\nx");
    // 29 February 2005 does not exist, so there is no tip and no record.
    EXPECT_EQ(tip(29), "none");
    EXPECT_TRUE(MarksOf(ShownRecord(feb, schedule, 14)).memo);
    EXPECT_EQ(ShownRecord(feb, schedule, 29), nullptr);
}

// The holiday's name under the law handed in, the old calendar and the term.
TEST(DayTips, HolidayNameAndAlmanacUnderTheDate) {
    const MonthCalendar jan = MonthAt(Ym(2026, 1), HolidayCalendar{});
    const MonthSchedule none;
    // The law is chosen per call, while the month itself is built under the default calendar.
    const auto tip = [&](int day, HolidayLaw law) {
        return SjisToUtf8(ShownDayTip(jan, none, day, HolidayCalendar{law})->text);
    };
    // A holiday's name gets its own line between the date and the almanac.
    EXPECT_EQ(tip(12, HolidayLaw::Current), "2026/01/12（月）\r\n成人の日\r\n旧11月24日　仏滅");
    // On 5 January a seasonal term follows the almanac label on the same line.
    EXPECT_EQ(tip(5, HolidayLaw::Current), "2026/01/05（月）\r\n旧11月17日　先負　小寒");
    const MonthCalendar may = MonthAt(Ym(2026, 5), HolidayCalendar{});
    // 6 May 2026 is a substitute holiday under the default law but not under Fixed, where only the
    // almanac line remains.
    EXPECT_EQ(SjisToUtf8(ShownDayTip(may, none, 6, HolidayCalendar{})->text),
              "2026/05/06（水）\r\n振替休日\r\n旧3月20日　仏滅");
    EXPECT_EQ(SjisToUtf8(ShownDayTip(may, none, 6, HolidayCalendar{HolidayLaw::Fixed})->text),
              "2026/05/06（水）\r\n旧3月20日　仏滅");
    // Outside 1955-2100 only the holiday's name.
    const MonthCalendar far = MonthAt(Ym(2101, 1), HolidayCalendar{});
    EXPECT_EQ(SjisToUtf8(ShownDayTip(far, none, 1, HolidayCalendar{})->text), "2101/01/01（土）\r\n元日");
}

}  // namespace
}  // namespace pebble
