#include "core/bar_logic/day_tips.hpp"
#include "core/calendar/holidays.hpp"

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
    const DayTip tip = DayToolTip(2005, 1, 15, Weekday::kSaturday, &record);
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
    EXPECT_EQ(DayToolTip(2005, 3, 5, Weekday::kSaturday, &empty),
              (DayTip{Utf8ToSjis("2005/03/05（土）\r\n"), false, false}));
    EXPECT_EQ(DayToolTip(2005, 3, 6, Weekday::kSunday, nullptr),
              (DayTip{Utf8ToSjis("2005/03/06（日）"), false, false}));
}

TEST(DayTips, OneTipPerDayOfTheShownMonth) {
    const MonthCalendar feb = MonthAt(2005, 2, 1, HolidayCalendar{});
    MonthSchedule schedule;
    schedule.GetOrCreate("20050214").memo = "x";
    schedule.GetOrCreate("20050314").memo = "another month";  // never shown in February
    const auto tip = [&](int day) { return SjisToUtf8(ShownDayTip(feb, schedule, day).value_or(DayTip{"none"}).text); };
    EXPECT_EQ(tip(1), "2005/02/01（火）");
    EXPECT_EQ(tip(28), "2005/02/28（月）");
    EXPECT_EQ(tip(14), "2005/02/14（月）\r\nx");
    EXPECT_EQ(tip(29), "none");
    EXPECT_TRUE(MarksOf(ShownRecord(feb, schedule, 14)).memo);
    EXPECT_EQ(ShownRecord(feb, schedule, 29), nullptr);
}

}  // namespace
}  // namespace pebble
