#include "core/calendar/holidays.hpp"
#include "core/bar_logic/day_tips.hpp"

#include <gtest/gtest.h>

#include "core/text/encoding.hpp"

namespace pebble {
namespace {

TEST(DayTips, ScheduleLinesThenMemo) {
    DayRecord record;
    record.timeSchedules = {
        {"09:00", "10:30", Utf8ToSjis("会議"), Utf8ToSjis("第1会議室"), 1, 10},
        {"13:00", "14:00", "", "lunch", 0, 0},
    };
    record.memo = Utf8ToSjis("資料を持参\r\n二行目");
    const DayTip tip = DayToolTip(2005, 1, 15, 6, &record);
    EXPECT_EQ(SjisToUtf8(tip.text),
              "2005/01/15（土）\r\n"
              "*09:00～10:30[会議]第1会議室\r\n"
              " 13:00～14:00[]lunch\r\n"
              "資料を持参\r\n二行目");
    EXPECT_TRUE(tip.scheduleMark);
    EXPECT_TRUE(tip.memoMark);
}

TEST(DayTips, RecordWithoutSchedulesOrMemoEndsWithAnEmptyLine) {
    const DayRecord empty;
    EXPECT_EQ(DayToolTip(2005, 3, 5, 6, &empty), (DayTip{Utf8ToSjis("2005/03/05（土）\r\n"), false, false}));
    EXPECT_EQ(DayToolTip(2005, 3, 6, 0, nullptr), (DayTip{Utf8ToSjis("2005/03/06（日）"), false, false}));
}

TEST(DayTips, OneTipPerDayOfTheShownMonth) {
    MonthCalendar feb;
    feb.year = 2005;
    feb.month = 2;
    feb.day = 1;
    SetUpMonth(feb, HolidayCalendar{});
    MonthSchedule schedule;
    schedule.GetOrCreate("20050214").memo = "x";
    schedule.GetOrCreate("20050314").memo = "another month";  // never shown in February
    const auto tips = MonthDayTips(feb, schedule);
    ASSERT_EQ(tips.size(), 28u);
    EXPECT_EQ(SjisToUtf8(tips[0].text), "2005/02/01（火）");
    EXPECT_EQ(SjisToUtf8(tips[27].text), "2005/02/28（月）");
    EXPECT_EQ(SjisToUtf8(tips[13].text), "2005/02/14（月）\r\nx");
    EXPECT_TRUE(tips[13].memoMark);
}

}  // namespace
}  // namespace pebble
