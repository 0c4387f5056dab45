#include "core/alarm/alarm_table.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "core/text/encoding.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

TimeSchedule Entry(std::string start, std::chrono::minutes before, bool notify = true, std::string memo = "m",
                   std::string attr = "a") {
    return TimeSchedule{std::move(start), "23:59", std::move(attr), std::move(memo), notify, before};
}

MonthSchedule Today(std::vector<TimeSchedule> list) {
    MonthSchedule s;
    s.GetOrCreate("20050315").timeSchedules = std::move(list);
    return s;
}

constexpr LocalTime kMorning = At(2005, 3, 15, 7, 0, 0);

TEST(NotificationTime, BorrowsFromTheHourAndDropsOtherDays) {
    struct Case {
        int hour, minute;
        std::chrono::minutes before;
        std::optional<AlarmTime> expected;
    } cases[] = {
        {9, 30, 15min, AlarmTime{9, 15}},
        {9, 30, 90min, AlarmTime{8, 0}},
        {9, 0, 90min, AlarmTime{7, 30}},
        {9, 30, 0min, AlarmTime{9, 30}},
        {1, 0, 60min, AlarmTime{0, 0}},
        {0, 10, 15min, std::nullopt},  // would fall on the previous day
        {9, 5, 125min, AlarmTime{7, 0}},
        // A negative before (a file's) is after the start, carried into the hour.
        {9, 58, -5min, AlarmTime{10, 3}},
        {23, 58, -5min, std::nullopt},  // would fall on the next day
        {0, 0, std::chrono::minutes{INT_MIN}, std::nullopt},
        {23, 59, std::chrono::minutes{INT_MAX}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NotificationTime(c.hour, c.minute, c.before), c.expected)
            << c.hour << ":" << c.minute << " -" << c.before.count();
    }
}

TEST(RebuildAlarmTable, KeepsOnlyLaterSwitchedOnNotificationsOfToday) {
    AlarmTable table{{"stale", {}}};
    const MonthSchedule s = Today({
        Entry("09:30", 15min),        // 0915
        Entry("10:00", 5min, false),  // timer off
        Entry("07:00", 0min),         // the current minute: never announced
        Entry("00:10", 15min),        // previous day
        Entry("12:00", 0min, true, "x"),
    });
    RebuildAlarmTable(table, kMorning, "20050315", s);
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table.at("200503150915"), (AlarmEntry{9, 30, 15min, "a", "m"}));
    EXPECT_EQ(table.at("200503151200").memo, "x");

    RebuildAlarmTable(table, kMorning, "20050316", s);  // no record for the day
    EXPECT_TRUE(table.empty());
}

TEST(RebuildAlarmTable, LaterScheduleOnTheSameMinuteWins) {
    AlarmTable table;
    RebuildAlarmTable(table, kMorning, "20050315",
                      Today({Entry("09:30", 30min, true, "first"), Entry("09:10", 10min, true, "second")}));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("200503150900"), (AlarmEntry{9, 10, 10min, "a", "second"}));
}

TEST(RebuildAlarmTable, StartTextTakesTheLeadingDigitsOfEachEnd) {
    AlarmTable table;
    const LocalTime midnight = At(2005, 3, 15, 0, 0, 0);
    RebuildAlarmTable(table, midnight, "20050315", Today({Entry("ab:xy", 0min), Entry("", 0min)}));
    EXPECT_TRUE(table.empty());  // both 00:00, not later than now
    RebuildAlarmTable(table, midnight, "20050315", Today({Entry("5:07", 0min), Entry("ab:1x", 0min)}));
    EXPECT_EQ(table.count("200503150507"), 1u);  // "5:" reads 5, "07" reads 7
    EXPECT_EQ(table.count("200503150001"), 1u);
}

// A start another program stored with full-width digits rings at its time.
TEST(RebuildAlarmTable, FullWidthDigitsInTheStartReadAsDigits) {
    AlarmTable table;
    RebuildAlarmTable(table, kMorning, "20050315", Today({Entry("10:\x82\x52\x82\x4F", 15min)}),
                      AlarmFrom::AfterThisMinute);
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table.begin()->first, "200503151015");
    EXPECT_EQ(table.begin()->second.startMinute, 30);
}

TEST(RebuildAlarmTable, ANewDayKeepsTheWholeDay) {
    AlarmTable table;
    const LocalTime late = At(2005, 3, 15, 8, 3, 20);
    const MonthSchedule s =
        Today({Entry("00:00", 0min), Entry("00:15", 15min, true, "x"), Entry("08:01", 0min), Entry("09:00", 0min)});
    RebuildAlarmTable(table, late, "20050315", s);
    EXPECT_EQ(table.size(), 1u);  // the same day again: earlier minutes may have been shown
    RebuildAlarmTable(table, late, "20050315", s, AlarmFrom::StartOfDay);
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at("200503150000").memo, "x");  // the later schedule on the minute
    EXPECT_EQ(table.count("200503150801"), 1u);
}

TEST(AlarmMessage, ExactTextsForBeforeAndAtTheStart) {
    const AlarmEntry soon{9, 30, 15min, Utf8ToSjis("仕事"), Utf8ToSjis("会議")};
    EXPECT_EQ(AlarmMessage(soon, LocalTime{Ymd(2005, 3, 15), 9, 15, 3}),
              "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]まで，後15分です\n\n現在時刻：09時15分");
    for (const std::chrono::minutes before : {0min, -5min}) {
        const AlarmEntry now{7, 5, before, "", Utf8ToSjis("散歩")};
        EXPECT_EQ(AlarmMessage(now, LocalTime{Ymd(2005, 3, 15), 7, 5, 0}),
                  "【アラーム通知】\n\n07時05分開始予定のスケジュール\n散歩の時間になりました\n\n現在時刻：07時05分");
    }
}

// Shown after its minute: the time left as it is now, or how long the start
// has passed, and how late the box is; never a time left that has gone by.
TEST(AlarmMessage, ALateBoxSaysItIsLate) {
    const auto message = [](int h, int m, std::chrono::minutes before, int nh, int nm) {
        return AlarmMessage(AlarmEntry{h, m, before, Utf8ToSjis("仕事"), Utf8ToSjis("会議")},
                            LocalTime{Ymd(2026, 12, 16), nh, nm, 30});
    };
    const std::pair<std::string, std::string> expected[] = {
        // 10:12 with 2 minutes before, shown at 10:13 after a suspend.
        {message(10, 12, 2min, 10, 13),
         "【アラーム通知】\n\n10時12分開始予定のスケジュール\n会議[仕事]"
         "の開始時刻を1分過ぎています\n（3分遅れの通知です）\n\n現在時刻：10時13分"},
        // Due 10:03 (10:08, 5 before), shown at 10:04.
        {message(10, 8, 5min, 10, 4),
         "【アラーム通知】\n\n10時08分開始予定のスケジュール\n会議[仕事]"
         "まで，後4分です\n（1分遅れの通知です）\n\n現在時刻：10時04分"},
        // Late and shown right at the start.
        {message(9, 30, 15min, 9, 30),
         "【アラーム通知】\n\n09時30分開始予定のスケジュール\n会議[仕事]"
         "の時間になりました\n（15分遅れの通知です）\n\n現在時刻：09時30分"},
        // At the start with nothing before, two minutes late.
        {message(8, 1, 0min, 8, 3),
         "【アラーム通知】\n\n08時01分開始予定のスケジュール\n会議[仕事]"
         "の開始時刻を2分過ぎています\n（2分遅れの通知です）\n\n現在時刻：08時03分"},
    };
    for (const auto& [got, want] : expected) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace pebble
