/*
 * Tests AlarmClock, which keeps today's alarms and on each tick reports the entries due since the
 * previous tick and whether the date moved later or earlier. The fixture holds month schedules in
 * a map, a settable clock and the current day: Start rebuilds the table for a time, and TickAt
 * sets the clock, then ticks with a callback that supplies a new day's schedule.
 */
#include "core/alarm/alarm_clock.hpp"
#include "core/calendar/holidays.hpp"

#include <gtest/gtest.h>

#include <map>

#include "platform/doubles/fixed_clock.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

// A bar in miniature: today, the month files, and the ticks it forwards.
class AlarmClockTest : public ::testing::Test {
protected:
    // Every entry ends at 23:59 with attribute "a" and its notification switched on; before
    // defaults to zero, so the entry rings at its start.
    void Add(const Date& date, const std::string& start, const std::string& memo,
             std::chrono::minutes before = std::chrono::minutes{0}) {
        months[MonthKey(MonthOf(date))]
            .GetOrCreate(DayKey(date))
            .timeSchedules.push_back(TimeSchedule{start, "23:59", "a", memo, true, before});
    }
    // The clock is set first because Rebuild depends on the time: with an unreadable clock it
    // leaves the table empty, as the last test shows.
    void Start(const LocalTime& now) {
        clock.Set(now);
        today = HolidayCalendar{}.Describe(now.date);
        alarms.Rebuild(DayKey(today.date), months[MonthKey(MonthOf(today.date))]);
    }
    // The memos shown by a tick at `now`.
    std::vector<std::string> TickAt(const LocalTime& now) {
        clock.Set(now);
        // The callback moves today to the date it is given and hands back that day's key and month
        // schedule, so a tick across midnight or into another month finds the new day's entries.
        const auto result = alarms.Tick(today, [this](const LocalTime& t) {
            today = HolidayCalendar{}.Describe(t.date);
            return TodaysSchedule{DayKey(today.date), months[MonthKey(MonthOf(today.date))]};
        });
        std::vector<std::string> memos;
        if (result)
            for (const DueAlarm& d : result->due) memos.push_back(d.entry.memo);
        lastDate = result ? result->date : DateChange::None;
        return memos;
    }
    using Memos = std::vector<std::string>;

    // Declared before alarms, so it is constructed first and alarms is handed a live clock; it
    // reads as unset until Start.
    FixedClock clock{std::nullopt};
    AlarmClock alarms{clock};
    DateInfo today;
    DateChange lastDate = DateChange::None;
    // operator[] adds an empty schedule for any month with no entries, so a tick into such a month
    // finds nothing due.
    std::map<std::string, MonthSchedule> months;
};

TEST_F(AlarmClockTest, ShownOnceWithinItsMinute) {
    Add(Ymd(2005, 3, 15), "09:30", "m", std::chrono::minutes{15});
    Start(At(2005, 3, 15, 9, 0, 0));
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 14, 50)), Memos{});
    // Due at 9:15 (9:30 less 15); the tick at 9:15:20 falls in the same minute and shows nothing
    // again.
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 15, 5)), Memos{"m"});
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 15, 20)), Memos{});
}

TEST_F(AlarmClockTest, MissedMinutesAreCaughtUpWithTheCurrentTime) {
    Add(Ymd(2005, 3, 15), "08:01", "a");
    Add(Ymd(2005, 3, 15), "08:02", "b");
    Add(Ymd(2005, 3, 15), "08:04", "later");
    Start(At(2005, 3, 15, 8, 0, 0));
    // Suspended from 08:00:30 to 08:03:30, or the clock set forward.
    EXPECT_EQ(TickAt(At(2005, 3, 15, 8, 0, 30)), Memos{});
    // Ticks directly, without the fixture's callback, to read the messages; the time stays on 15
    // March.
    clock.Set(LocalTime{Ymd(2005, 3, 15), 8, 3, 30});
    const auto result = alarms.Tick(today, nullptr);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->due.size(), 2u);
    EXPECT_EQ(result->due[0].entry.memo, "a");
    EXPECT_EQ(result->due[1].entry.memo, "b");
    // The box names the start it was due for and the time it is shown.
    EXPECT_NE(result->due[0].message.find("08時01分開始予定"), std::string::npos);
    EXPECT_NE(result->due[0].message.find("現在時刻：08時03分"), std::string::npos);
    EXPECT_EQ(TickAt(At(2005, 3, 15, 8, 4, 0)), Memos{"later"});
}

TEST_F(AlarmClockTest, AClockSetBackShowsNothingTwice) {
    Add(Ymd(2005, 3, 15), "08:01", "a");
    Add(Ymd(2005, 3, 15), "08:10", "b");
    Start(At(2005, 3, 15, 8, 0, 0));
    // 08:01 was already shown at the 08:05 tick, so going back to 07:55 and passing 08:01 again
    // repeats nothing.
    EXPECT_EQ(TickAt(At(2005, 3, 15, 8, 5, 0)), Memos{"a"});
    EXPECT_EQ(TickAt(At(2005, 3, 15, 7, 55, 0)), Memos{});
    EXPECT_EQ(TickAt(At(2005, 3, 15, 8, 1, 0)), Memos{});
    EXPECT_EQ(TickAt(At(2005, 3, 15, 8, 10, 0)), Memos{"b"});
}

TEST_F(AlarmClockTest, RollOverComparesTheWholeDate) {
    struct Case {
        const char* what;
        LocalTime start, tick;
        DateChange change;
        const char* todayKey;
    };
    const Case cases[] = {
        {"midnight", At(2005, 3, 15, 23, 59, 50), At(2005, 3, 16, 0, 0, 5), DateChange::Later, "20050316"},
        {"month end", At(2005, 3, 31, 23, 59, 50), At(2005, 4, 1, 0, 0, 5), DateChange::Later, "20050401"},
        {"year end", At(2005, 12, 31, 23, 59, 50), At(2006, 1, 1, 0, 0, 5), DateChange::Later, "20060101"},
        {"same day number a month on", At(2005, 3, 15, 9, 0, 0), At(2005, 4, 15, 9, 0, 0), DateChange::Later,
         "20050415"},
        {"clock set back a day", At(2005, 3, 15, 9, 0, 0), At(2005, 3, 14, 9, 0, 0), DateChange::Earlier, "20050314"},
        {"same day", At(2005, 3, 15, 9, 0, 0), At(2005, 3, 15, 23, 59, 59), DateChange::None, "20050315"},
    };
    // Start sets a fresh clock, today and table for each case; no entries are added, only the date
    // change and today's key are checked.
    for (const Case& c : cases) {
        Start(c.start);
        TickAt(c.tick);
        EXPECT_EQ(lastDate, c.change) << c.what;
        EXPECT_EQ(DayKey(today.date), c.todayKey) << c.what;
    }
}

TEST_F(AlarmClockTest, ANewDayCatchesUpItsOwnAlarmsOnly) {
    Add(Ymd(2005, 3, 15), "23:30", "yesterday");
    Add(Ymd(2005, 3, 16), "00:00", "midnight");
    Add(Ymd(2005, 3, 16), "07:00", "early");
    Add(Ymd(2005, 3, 16), "09:00", "ahead");
    Start(At(2005, 3, 15, 23, 0, 0));
    // Asleep from 23:00 to 08:00 the next morning.
    EXPECT_EQ(TickAt(At(2005, 3, 16, 8, 0, 0)), (Memos{"midnight", "early"}));
    EXPECT_EQ(TickAt(At(2005, 3, 16, 9, 0, 10)), Memos{"ahead"});
}

TEST_F(AlarmClockTest, SleepingAMonthToTheSameDayNumberKeepsTheAlarms) {
    Add(Ymd(2005, 4, 15), "09:05", "april");
    Start(At(2005, 3, 15, 9, 0, 0));
    // The same day number a month on is still a new date, so the 9:01 tick loads April's schedule
    // and 9:05 rings.
    EXPECT_EQ(TickAt(At(2005, 4, 15, 9, 1, 0)), Memos{});
    EXPECT_EQ(TickAt(At(2005, 4, 15, 9, 5, 0)), Memos{"april"});
}

// Another program wrote today's file between two ticks: what is due since
// the last tick is still announced, what was shown or passed before is not.
TEST_F(AlarmClockTest, RefreshKeepsWhatNoTickHasTakenYet) {
    Add(Ymd(2005, 3, 15), "08:00", "before start");
    Add(Ymd(2005, 3, 15), "09:10", "shown");
    Start(At(2005, 3, 15, 9, 0, 0));
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 10, 5)), Memos{"shown"});
    Add(Ymd(2005, 3, 15), "09:10", "imported, same minute");
    Add(Ymd(2005, 3, 15), "09:11", "imported, due now");
    Add(Ymd(2005, 3, 15), "09:30", "imported, later");
    // Set before Refresh so the refresh runs at 9:11:10; the 9:10 import stays silent because the
    // tick at 9:10:05 already took that minute.
    clock.Set(LocalTime{Ymd(2005, 3, 15), 9, 11, 10});
    alarms.Refresh(DayKey(today.date), months[MonthKey(MonthOf(today.date))]);
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 11, 10)), Memos{"imported, due now"});
    EXPECT_EQ(TickAt(At(2005, 3, 15, 9, 30, 0)), Memos{"imported, later"});
}

TEST_F(AlarmClockTest, AClockThatCannotBeReadDoesNothing) {
    Add(Ymd(2005, 3, 15), "09:30", "m");
    Start(At(2005, 3, 15, 9, 0, 0));
    clock.Set(std::nullopt);
    // With an unreadable clock the tick returns nothing and leaves the one-entry table as it was,
    // but a rebuild then empties it.
    EXPECT_FALSE(alarms.Tick(today, nullptr));
    EXPECT_EQ(alarms.Table().size(), 1u);
    alarms.Rebuild(DayKey(today.date), months[MonthKey(MonthOf(today.date))]);
    EXPECT_TRUE(alarms.Table().empty());
}

}  // namespace
}  // namespace pebble
