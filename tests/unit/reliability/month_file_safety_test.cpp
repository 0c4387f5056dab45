// The month file in real use: long texts, stray bytes, and two bars saving
// the same month.
#include <sys/wait.h>
#include <unistd.h>

#include "core/data/month_file.hpp"
#include "support/data_fixture.hpp"
#include "support/month_builder.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

using test::ReadBytes;

YearMonth March2005() { return Ym(2005, 3); }

void PutDay(MonthSchedule& m, int d, std::string memo) {
    test::AddDay(m, Ymd(2005, 3, d), "pink").memo = std::move(memo);
}

std::string MemoOf(const MonthSchedule& m, const std::string& dayKey) {
    const DayRecord* rec = m.Find(dayKey);
    return rec ? rec->memo : "<no record>";
}

class MonthFileSafetyTest : public test::DataDirTest {};

// Whatever a save stores reads back: a text the reader could not take is
// refused before the file is touched, and a month full of the longest
// texts stays readable.
TEST_F(MonthFileSafetyTest, TooLongTextsAreRefusedAndTheLongestReadBack) {
    MonthSchedule m;
    PutDay(m, 5, "other day");
    ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}));
    const std::string old = ReadBytes(Path("200503.xml"));

    PutDay(m, 21, std::string(11u << 20, 'x'));
    const SaveResult r = WriteMonthFile(dir_, m, March2005(), HolidayCalendar{});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("21"), std::string::npos) << r.error;
    EXPECT_EQ(ReadBytes(Path("200503.xml")), old);

    // Every day at the limit, in double-byte characters (あ).
    std::string longest;
    while (longest.size() < kMaxStoredText) longest += "\x82\xA0";
    MonthSchedule full;
    for (int d = 1; d <= 31; ++d) PutDay(full, d, longest);
    ASSERT_TRUE(WriteMonthFile(dir_, full, March2005(), HolidayCalendar{}));
    MonthSchedule back;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", back, HolidayCalendar{}));
    EXPECT_EQ(back.Size(), 31u);
    EXPECT_EQ(MemoOf(back, "20050331"), longest);
}

// Texts another program wrote longer than a save of ours may store: the
// month reads whole, and other days still save with them kept as they are.
TEST_F(MonthFileSafetyTest, LongTextsInTheFileNeverStopASaveOfAnotherDay) {
    for (const std::size_t length : {std::size_t{2} << 20, std::size_t{11} << 20}) {
        SCOPED_TRACE(length);
        MonthSchedule m;
        PutDay(m, 5, "LONG");
        ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}));
        std::string bytes = ReadBytes(Path("200503.xml"));
        const std::string memo(length, 'x');
        bytes.replace(bytes.find("LONG"), 4, memo);
        test::WriteBytes(Path("200503.xml"), bytes);

        MonthSchedule read;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
        EXPECT_EQ(MemoOf(read, "20050305").size(), length);
        PutDay(read, 20, "other day");
        const SaveResult saved = WriteMonthFile(dir_, read, March2005(), HolidayCalendar{});
        ASSERT_TRUE(saved) << saved.error;
        MonthSchedule back;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", back, HolidayCalendar{}));
        EXPECT_EQ(MemoOf(back, "20050305"), memo);
        EXPECT_EQ(MemoOf(back, "20050320"), "other day");
    }
}

// A byte that carries no character spoils neither its text nor the month:
// every day reads, the user is told, and a save gives the bytes back.
TEST_F(MonthFileSafetyTest, StrayBytesReadAndSurviveASave) {
    const std::string cases[] = {"\x80", "\xA0", "\xFD", "\x81\x20", "\x85\x40", "a\xFF b", "\x81"};
    for (const std::string& stray : cases) {
        SCOPED_TRACE(testing::PrintToString(stray));
        MonthSchedule m;
        PutDay(m, 5, "fine");
        PutDay(m, 21, "MARK");
        m.GetOrCreate("20050321").timeSchedules.push_back({"10:00", "11:00", "MARK", "MARK", true, 5min});
        ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}));
        MonthSchedule settled;  // every day a record, as a file read back saves
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", settled, HolidayCalendar{}));
        ASSERT_TRUE(WriteMonthFile(dir_, settled, March2005(), HolidayCalendar{}));
        std::string bytes = ReadBytes(Path("200503.xml"));
        for (auto at = bytes.find("MARK"); at != std::string::npos; at = bytes.find("MARK"))
            bytes.replace(at, 4, stray);
        test::WriteBytes(Path("200503.xml"), bytes);

        MonthSchedule read;
        const MonthRead r = ReadMonthFile(dir_, "200503", read, HolidayCalendar{});
        ASSERT_TRUE(r);
        EXPECT_TRUE(r.strayBytes);
        EXPECT_NE(MonthReadNotice(r, MonthFilePath(dir_, "200503")).find("200503.xml"), std::string::npos);
        EXPECT_EQ(MemoOf(read, "20050305"), "fine");
        EXPECT_EQ(MemoOf(read, "20050321"), stray);
        const DayRecord* day = read.Find("20050321");
        ASSERT_TRUE(day && day->timeSchedules.size() == 1);
        EXPECT_EQ(day->timeSchedules[0].attribute, stray);
        ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
        EXPECT_EQ(ReadBytes(Path("200503.xml")), bytes);
    }
}

// A stray byte in a number attribute: the day still reads as its own, and a
// save of another day writes it back exactly as it was read.
TEST_F(MonthFileSafetyTest, StrayBytesInNumberAttributesSurviveASaveOfAnotherDay) {
    const std::pair<std::string, std::string> cases[] = {
        {"value=\"05\"",
         "value=\"\x80"
         "05\""},
        {"weekPoint=\"06\"",
         "weekPoint=\"\x80"
         "6\""},
        {"timer=\"ON\"", "timer=\"O\x80N\""},
        {"before=\"15\"",
         "before=\"1\x80"
         "5\""},
        {"value=\"05\"", "value=\"00\""},
        {"value=\"05\"", "value=\"\x80\""},
    };
    for (const auto& [clean, stray] : cases) {
        SCOPED_TRACE(testing::PrintToString(stray));
        MonthSchedule m;
        PutDay(m, 5, "memo of the fifth");
        m.GetOrCreate("20050305").timeSchedules.push_back({"10:00", "11:00", "\x89\xEF\x8B\x63", "", true, 15min});
        PutDay(m, 20, "twenty");
        ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}));
        std::string bytes = ReadBytes(Path("200503.xml"));
        const std::size_t day5 = bytes.find("<date value=\"05\"");
        const std::size_t at = bytes.find(clean, day5);
        ASSERT_NE(at, std::string::npos);
        bytes.replace(at, clean.size(), stray);
        test::WriteBytes(Path("200503.xml"), bytes);
        const std::string day5Element = bytes.substr(day5, bytes.find("</date>", day5) - day5);

        MonthSchedule read;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
        EXPECT_EQ(MemoOf(read, "20050305"), "memo of the fifth");
        read.GetOrCreate("20050320").memo = "edited";
        ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
        const std::string saved = ReadBytes(Path("200503.xml"));
        EXPECT_NE(saved.find(day5Element), std::string::npos) << saved.substr(0, 600);
        EXPECT_NE(saved.find("edited"), std::string::npos);

        // Once the day itself is saved by the program, it is spelt as ours.
        read.GetOrCreate("20050305").SetDay(Ymd(2005, 3, 5), Weekday::kSaturday);
        ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
        EXPECT_NE(ReadBytes(Path("200503.xml")).find("<date value=\"05\" weekPoint=\"06\""), std::string::npos);
    }
}

// Two processes, each a bar with the month open: they read, then save in
// turn. Edits of different days both land; an edit of a day the other
// changed is refused and stays in the model.
TEST_F(MonthFileSafetyTest, TwoWritersLoseNothingSilently) {
    for (const bool sameDay : {false, true}) {
        SCOPED_TRACE(sameDay ? "same day" : "different days");
        MonthSchedule base;
        PutDay(base, 3, "three");
        PutDay(base, 4, "four");
        ASSERT_TRUE(WriteMonthFile(dir_, base, March2005(), HolidayCalendar{}));

        int ready[2], go[2];
        ASSERT_EQ(pipe(ready), 0);
        ASSERT_EQ(pipe(go), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            MonthSchedule m;
            char c = 0;
            const bool ok = ReadMonthFile(dir_, "200503", m, HolidayCalendar{}) && write(ready[1], "r", 1) == 1 &&
                            read(go[0], &c, 1) == 1;
            m.GetOrCreate("20050303").memo = "child";
            _exit(ok && WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}) ? 0 : 1);
        }
        MonthSchedule mine;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", mine, HolidayCalendar{}));
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        ASSERT_EQ(write(go[1], "g", 1), 1);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);

        const std::string dayKey = sameDay ? "20050303" : "20050304";
        mine.GetOrCreate(dayKey).memo = "parent";
        const std::string childs = ReadBytes(Path("200503.xml"));
        const SaveResult saved = WriteMonthFile(dir_, mine, March2005(), HolidayCalendar{});
        MonthSchedule file;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", file, HolidayCalendar{}));
        EXPECT_EQ(MemoOf(file, "20050303"), "child");
        if (sameDay) {
            EXPECT_FALSE(saved);
            EXPECT_NE(saved.error.find("3"), std::string::npos) << saved.error;
            EXPECT_EQ(ReadBytes(Path("200503.xml")), childs);
            EXPECT_EQ(MemoOf(mine, dayKey), "parent");
        } else {
            ASSERT_TRUE(saved) << saved.error;
            EXPECT_EQ(MemoOf(file, "20050304"), "parent");
            EXPECT_EQ(MemoOf(mine, "20050303"), "child");  // the other's edit is in the model too
        }
    }
}

// Two processes saving over and over, each its own day, each cycle a fresh
// read: under the lock no cycle loses the other's last save.
TEST_F(MonthFileSafetyTest, InterleavedSavesOfTwoProcessesAllLand) {
    ASSERT_TRUE(WriteMonthFile(dir_, MonthSchedule{}, March2005(), HolidayCalendar{}));
    constexpr int kCycles = 25;
    const auto cycles = [this](int day) {
        for (int i = 1; i <= kCycles; ++i) {
            MonthSchedule m;
            if (!ReadMonthFile(dir_, "200503", m, HolidayCalendar{})) return false;
            PutDay(m, day, std::to_string(i));
            if (!WriteMonthFile(dir_, m, March2005(), HolidayCalendar{})) return false;
        }
        return true;
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(cycles(10) ? 0 : 1);
    const bool mine = cycles(11);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(mine);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    MonthSchedule file;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", file, HolidayCalendar{}));
    EXPECT_EQ(MemoOf(file, "20050310"), std::to_string(kCycles));
    EXPECT_EQ(MemoOf(file, "20050311"), std::to_string(kCycles));
}

}  // namespace
}  // namespace pebble
