#include "core/data/month_cache.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/calendar/date_info.hpp"
#include "core/data/month_file.hpp"
#include "support/data_fixture.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

class MonthCacheTest : public test::DataDirTest {
protected:
    // March 2005 with `memo` on the 1st, written as the editor writes it.
    void WriteMarch(const std::string& memo, const std::string& monthKey = "200503") {
        MonthSchedule month;
        DayRecord& day = month.GetOrCreate(monthKey + "01");
        day.value = 1;
        day.memo = memo;
        const int year = std::stoi(monthKey.substr(0, 4));
        const int m = std::stoi(monthKey.substr(4));
        ASSERT_TRUE(WriteMonthFile(dir_, month, Ym(year, m), HolidayCalendar{}));
    }
    static std::string Memo(const MonthSchedule& month, const std::string& monthKey = "200503") {
        const DayRecord* day = month.Find(monthKey + "01");
        return day == nullptr ? "<none>" : day->memo;
    }
    MonthCache::Reader Counting() {
        return [this](const std::string& folder, const std::string& key, MonthSchedule& out,
                      const HolidayCalendar& holidays) {
            ++reads_;
            return ReadMonthFile(folder, key, out, holidays);
        };
    }

    int reads_ = 0;
};

TEST_F(MonthCacheTest, KeepsAMonthUntilItsFileChanges) {
    MonthCache cache(Counting(), 4, std::chrono::nanoseconds(0));
    MonthSchedule out;
    WriteMarch("first");
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    EXPECT_EQ(Memo(out), "first");
    EXPECT_EQ(reads_, 1);
    // Read under other holidays, the month's merge base differs: read again.
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{HolidayLaw::Fixed}));
    EXPECT_EQ(reads_, 2);
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    EXPECT_EQ(reads_, 3);

    WriteMarch("second, replaced by another bar");
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    EXPECT_EQ(Memo(out), "second, replaced by another bar");
    EXPECT_EQ(reads_, 4);

    std::filesystem::remove(MonthFilePath(dir_, "200503"));
    EXPECT_FALSE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    EXPECT_TRUE(out.Empty());
}

// The oldest of more months than it keeps is read again; the others are not.
TEST_F(MonthCacheTest, KeepsOnlyTheLastFewMonths) {
    MonthCache cache(Counting(), 2, std::chrono::nanoseconds(0));
    MonthSchedule out;
    for (const std::string key : {"200501", "200502", "200503"}) WriteMarch("memo " + key, key);
    for (const std::string key : {"200501", "200502", "200503", "200503", "200502", "200501"}) {
        ASSERT_TRUE(cache.Read(dir_, key, out, HolidayCalendar{}));
        EXPECT_EQ(Memo(out, key), "memo " + key);
    }
    EXPECT_EQ(reads_, 4);  // 01, 02, 03, then 01 again
}

// Another program rewrites the file in place, same size, within the same
// tick of the file clock: a file that young is never taken from the cache.
TEST_F(MonthCacheTest, ReadsAFreshlyRewrittenFileAgain) {
    MonthCache cache(Counting());
    MonthSchedule out;
    WriteMarch("aaaa");
    const std::string path = MonthFilePath(dir_, "200503");
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    std::string bytes = test::ReadBytes(path);
    bytes.replace(bytes.find("aaaa"), 4, "bbbb");
    test::WriteBytes(path, bytes);
    ASSERT_TRUE(cache.Read(dir_, "200503", out, HolidayCalendar{}));
    EXPECT_EQ(Memo(out), "bbbb");
    EXPECT_EQ(reads_, 2);
}

}  // namespace
}  // namespace pebble
