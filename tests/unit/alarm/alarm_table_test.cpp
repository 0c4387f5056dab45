#include "core/alarm/alarm_table.hpp"

#include <gtest/gtest.h>

#include "core/text/encoding.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

TimeSchedule Entry(std::string start, int before, int timer = 1, std::string memo = "m", std::string attr = "a") {
    return TimeSchedule{std::move(start), "23:59", std::move(attr), std::move(memo), timer, before};
}

MonthSchedule Today(std::vector<TimeSchedule> list) {
    MonthSchedule s;
    s.GetOrCreate("20050315").timeSchedules = std::move(list);
    return s;
}

constexpr LocalTime kMorning = At(2005, 3, 15, 7, 0, 0);

TEST(NotificationTime, BorrowsFromTheHourAndDropsThePreviousDay) {
    struct Case {
        int hour, minute, before;
        std::optional<AlarmTime> expected;
    } cases[] = {
        {9, 30, 15, AlarmTime{9, 15}}, {9, 30, 90, AlarmTime{8, 0}},
        {9, 0, 90, AlarmTime{7, 30}},  {9, 30, 0, AlarmTime{9, 30}},
        {1, 0, 60, AlarmTime{0, 0}},   {0, 10, 15, std::nullopt},  // would fall on the previous day
        {9, 5, 125, AlarmTime{7, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationTime(c.hour, c.minute, c.before), c.expected)
            << c.hour << ":" << c.minute << " -" << c.before;
    }
}

TEST(RebuildAlarmTable, KeepsOnlyLaterSwitchedOnNotificationsOfToday) {
    AlarmTable table{{"stale", {}}};
    const MonthSchedule s = Today({
        Entry("09:30", 15),    // 0915
        Entry("10:00", 5, 0),  // timer off
        Entry("07:00", 0),     // the current minute: never announced
        Entry("00:10", 15),    // previous day
        Entry("12:00", 0, 1, "x"),
    });
    RebuildAlarmTable(table, kMorning, "20050315", s);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("200503150915"), (AlarmEntry{9, 30, 15, "a", "m"}));
    EXPECT_EQ(table.at("200503151200").memo, "x");

    RebuildAlarmTable(table, kMorning, "20050316", s);  // no record for the day
    EXPECT_TRUE(table.empty());
}

TEST(RebuildAlarmTable, LaterScheduleOnTheSameMinuteWins) {
    AlarmTable table;
    RebuildAlarmTable(table, kMorning, "20050315",
                      Today({Entry("09:30", 30, 1, "first"), Entry("09:10", 10, 1, "second")}));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("200503150900"), (AlarmEntry{9, 10, 10, "a", "second"}));
}

TEST(RebuildAlarmTable, StartTextTakesTheLeadingDigitsOfEachEnd) {
    AlarmTable table;
    const LocalTime midnight = At(2005, 3, 15, 0, 0, 0);
    RebuildAlarmTable(table, midnight, "20050315", Today({Entry("ab:xy", 0), Entry("", 0)}));
    EXPECT_TRUE(table.empty());  // both 00:00, not later than now
    RebuildAlarmTable(table, midnight, "20050315", Today({Entry("5:07", 0), Entry("ab:1x", 0)}));
    EXPECT_EQ(table.count("200503150507"), 1u);  // "5:" reads 5, "07" reads 7
    EXPECT_EQ(table.count("200503150001"), 1u);
}

// A start another program stored with full-width digits rings at its time.
TEST(RebuildAlarmTable, FullWidthDigitsInTheStartReadAsDigits) {
    AlarmTable table;
    RebuildAlarmTable(table, kMorning, "20050315", Today({Entry("10:\x82\x52\x82\x4F", 15)}),
                      AlarmFrom::AfterThisMinute);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first, "200503151015");
    EXPECT_EQ(table.begin()->second.startMinute, 30);
}

TEST(RebuildAlarmTable, ANewDayKeepsTheWholeDay) {
    AlarmTable table;
    const LocalTime late = At(2005, 3, 15, 8, 3, 20);
    const MonthSchedule s =
        Today({Entry("00:00", 0), Entry("00:15", 15, 1, "x"), Entry("08:01", 0), Entry("09:00", 0)});
    RebuildAlarmTable(table, late, "20050315", s);
    EXPECT_EQ(table.size(), 1u);  // the same day again: earlier minutes may have been shown
    RebuildAlarmTable(table, late, "20050315", s, AlarmFrom::StartOfDay);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("200503150000").memo, "x");  // the later schedule on the minute
    EXPECT_EQ(table.count("200503150801"), 1u);
}

TEST(AlarmMessage, ExactTextsForBeforeAndAtTheStart) {
    const AlarmEntry soon{9, 30, 15, Utf8ToSjis("仕事"), Utf8ToSjis("会議")};
    EXPECT_EQ(AlarmMessage(soon, LocalTime{Ymd(2005, 3, 15), 9, 15, 3}),
              "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]まで，後15分です\n\n現在時刻：09時15分");
    for (int before : {0, -5}) {
        const AlarmEntry now{7, 5, before, "", Utf8ToSjis("散歩")};
        EXPECT_EQ(AlarmMessage(now, LocalTime{Ymd(2005, 3, 15), 7, 5, 0}),
                  "【アラーム通知】\n\n07時05分開始予定のスケジュール\n散歩の時間になりました\n\n現在時刻：07時05分");
    }
}

// Shown after its minute: the time left as it is now, or how long the start
// has passed, and how late the box is; never a time left that has gone by.
TEST(AlarmMessage, ALateBoxSaysItIsLate) {
    const auto message = [](int h, int m, int before, int nh, int nm) {
        return AlarmMessage(AlarmEntry{h, m, before, Utf8ToSjis("仕事"), Utf8ToSjis("会議")},
                            LocalTime{Ymd(2026, 12, 16), nh, nm, 30});
    };
    const std::pair<std::string, std::string> expected[] = {
        // 10:12 with 2 minutes before, shown at 10:13 after a suspend.
        {message(10, 12, 2, 10, 13),
         "【アラーム通知】\n\n10時12分開始予定のスケジュール\n会議[仕事]"
         "の開始時刻を1分過ぎています\n（3分遅れの通知です）\n\n現在時刻：10時13分"},
        // Due 10:03 (10:08, 5 before), shown at 10:04.
        {message(10, 8, 5, 10, 4),
         "【アラーム通知】\n\n10時08分開始予定のスケジュール\n会議[仕事]"
         "まで，後4分です\n（1分遅れの通知です）\n\n現在時刻：10時04分"},
        // Late and shown right at the start.
        {message(9, 30, 15, 9, 30),
         "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]"
         "の時間になりました\n（15分遅れの通知です）\n\n現在時刻：09時30分"},
        // At the start with nothing before, two minutes late.
        {message(8, 1, 0, 8, 3),
         "【アラーム通知】\n\n08時01分開始予定のスケジュール\n会議[仕事]"
         "の開始時刻を2分過ぎています\n（2分遅れの通知です）\n\n現在時刻：08時03分"},
    };
    for (const auto& [got, want] : expected) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace pebble
