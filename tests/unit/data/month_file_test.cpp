#include "core/data/month_file.hpp"

#include <filesystem>

#include "data_fixture.hpp"
#include "support/month_builder.hpp"

namespace pebble {
namespace {

using test::DataDirTest;
using test::Fixture;
using test::ReadBytes;
using test::WriteBytes;

DateInfo March2005() { return DateAt(2005, 3, 21, HolidayCalendar{}); }

MonthSchedule WorkedExample() {
    MonthSchedule s;
    DayRecord& r = test::AddDay(s, 2005, 3, 21, "pink", "holiday");
    r.timeSchedules.push_back({"10:00", "11:30", "meeting", "room 3", 1, 15});
    r.memo = "bring the papers";
    return s;
}

class MonthFileTest : public DataDirTest {
protected:
    // The folder's entries, its lock file aside (made by the first save).
    long FilesBesideTheLock() const {
        long n = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) n += e.path().filename() != ".pebblecal.lock";
        return n;
    }
};

TEST_F(MonthFileTest, WorkedExampleIsWrittenByteForByte) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
}

TEST_F(MonthFileTest, EmptyMonthGivesOneDefaultDatePerDay) {
    const DateInfo feb = DateAt(2004, 2, 1, HolidayCalendar{});
    ASSERT_TRUE(WriteMonthFile(dir_, {}, feb, 29, HolidayCalendar{}));
    const std::string bytes = ReadBytes(Path("200402.xml"));
    std::size_t dates = 0;
    for (std::size_t at = bytes.find("<date "); at != std::string::npos; at = bytes.find("<date ", at + 1)) ++dates;
    EXPECT_EQ(dates, 29u);

    MonthSchedule read;
    ASSERT_TRUE(ReadMonthFile(dir_, "200402", read, HolidayCalendar{}));
    EXPECT_EQ(read.Size(), 29u);                   // every day now has a record
    const DayRecord* d11 = read.Find("20040211");  // National Foundation Day, a Wednesday
    ASSERT_NE(d11, nullptr);
    EXPECT_EQ(d11->weekPoint, 3);
    EXPECT_EQ(d11->fontName, "holiday");
    const DayRecord* d29 = read.Find("20040229");
    ASSERT_NE(d29, nullptr);
    EXPECT_EQ(d29->value, 29);
}

TEST_F(MonthFileTest, ReadBackGivesTheModelWithCrLfMemo) {
    MonthSchedule s = WorkedExample();
    s.GetOrCreate("20050321").memo = "line 1\r\nline 2\nline 3";
    s.GetOrCreate("20050321").timeSchedules.push_back({"13:00", "14:00", "", "", 0, 0});
    s.GetOrCreate("20050499");  // another month: not written
    ASSERT_TRUE(WriteMonthFile(dir_, s, March2005(), 31, HolidayCalendar{}));
    EXPECT_NE(ReadBytes(Path("200503.xml")).find("line 1\nline 2\nline 3</Message>"), std::string::npos);

    MonthSchedule read;
    read.GetOrCreate("stale");
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_EQ(read.Find("stale"), nullptr);
    const DayRecord* r = read.Find("20050321");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->memo, "line 1\r\nline 2\r\nline 3");
    ASSERT_EQ(r->timeSchedules.size(), 2u);
    EXPECT_EQ(r->timeSchedules[0], (TimeSchedule{"10:00", "11:30", "meeting", "room 3", 1, 15}));
    EXPECT_EQ(r->timeSchedules[1], (TimeSchedule{"13:00", "14:00", "", "", 0, 0}));
    const DayRecord* d20 = read.Find("20050320");
    ASSERT_NE(d20, nullptr);
    EXPECT_EQ(d20->fontName, "Sunday");  // equinox on a Sunday
    EXPECT_EQ(read.Size(), 31u);
}

TEST_F(MonthFileTest, ShiftJisTextsRoundTripByteForByte) {
    MonthSchedule s;
    DayRecord& r = test::AddDay(s, 2005, 3, 1, test::kTrickySjis, test::kTrickySjis);
    r.memo = test::kTrickySjis + "\r\n" + test::kTrickySjis;
    r.timeSchedules.push_back({test::kTrickySjis, test::kTrickySjis, test::kTrickySjis, test::kTrickySjis, 1, 5});
    ASSERT_TRUE(WriteMonthFile(dir_, s, March2005(), 31, HolidayCalendar{}));
    const std::string file = ReadBytes(Path("200503.xml"));
    EXPECT_NE(file.find("\x81\x60\x87\x40\x83\x5C\x95\x5C\xB1\xB2\xB3"), std::string::npos);  // not as references

    MonthSchedule read;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    const DayRecord* back = read.Find("20050301");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(*back, r);
}

// Files of the original program: any quoting and indentation, and the
// reader's document-order rules.
TEST_F(MonthFileTest, ReaderFollowsDocumentOrder) {
    WriteBytes(Path("200503.xml"),
               "<?xml version='1.0' encoding='Shift_JIS'?>\r\n"
               "<root yyyymm='200504' days='31'>\r\n"
               "  <date weekPoint='03' buttonName='orphan'/>\r\n"  // no value yet: empty key
               "  <date value='5' weekPoint='06' buttonName='b' fontName='f'>\r\n"
               "    <timeSchedule start='09:00' end='10:00' attribute='a' timer='ON' before='10'>one</timeSchedule>\r\n"
               "    <timeSchedule start='11:00' timer='on' before='ten'>two</timeSchedule>\r\n"
               "    <other>ignored</other>\r\n"
               "    <Message>x\ny</Message>\r\n"
               "  </date>\r\n"
               "  <date fontName='late'><timeSchedule>three</timeSchedule></date>\r\n"  // feeds day 05
               "  <date value=\"05\" buttonName=\"merged\"/>\r\n"
               "</root>\r\n");
    MonthSchedule read;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    ASSERT_EQ(read.Size(), 2u);
    const DayRecord* orphan = read.Find("");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->buttonName, "orphan");
    EXPECT_EQ(orphan->weekPoint, 3);
    const DayRecord* r = read.Find("20050305");  // yyyymm names April: ignored
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 5);
    EXPECT_EQ(r->weekPoint, 6);
    EXPECT_EQ(r->buttonName, "merged");
    EXPECT_EQ(r->fontName, "late");
    EXPECT_EQ(r->memo, "x\r\ny");
    ASSERT_EQ(r->timeSchedules.size(), 3u);
    EXPECT_EQ(r->timeSchedules[0], (TimeSchedule{"09:00", "10:00", "a", "one", 1, 10}));
    EXPECT_EQ(r->timeSchedules[1], (TimeSchedule{"11:00", "10:00", "a", "two", 0, 0}));
    EXPECT_EQ(r->timeSchedules[2], (TimeSchedule{"11:00", "10:00", "a", "three", 0, 0}));
}

TEST_F(MonthFileTest, IndentedFileReadsLikeTheWrittenOne) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    MonthSchedule written;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", written, HolidayCalendar{}));
    std::filesystem::copy_file(std::string(PEBBLE_FIXTURES) + "/data/200503_indented.xml", Path("200503.xml"),
                               std::filesystem::copy_options::overwrite_existing);
    MonthSchedule indented;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", indented, HolidayCalendar{}));
    EXPECT_EQ(indented, written);
}

TEST_F(MonthFileTest, MissingOrIllFormedFileReadsEmpty) {
    MonthSchedule read = WorkedExample();
    EXPECT_FALSE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_TRUE(read.Empty());
    WriteBytes(Path("200503.xml"), "<root><date value='01'>");
    read = WorkedExample();
    EXPECT_FALSE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_TRUE(read.Empty());
}

TEST_F(MonthFileTest, UnreadableFileIsKeptAsideBeforeTheSave) {
    WriteBytes(Path("200503.xml"), "not xml at all");
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("200503.xml.unreadable-", 0) != 0) continue;
        ++kept;
        EXPECT_EQ(ReadBytes(e.path().string()), "not xml at all");
    }
    EXPECT_EQ(kept, 1);
    // A readable file is simply replaced.
    ASSERT_TRUE(WriteMonthFile(dir_, {}, March2005(), 31, HolidayCalendar{}));
    EXPECT_EQ(FilesBesideTheLock(), 2);
}

// Saves skip re-reading the file they wrote last; a file damaged after that
// save, even in place under the same inode, must still be kept aside.
TEST_F(MonthFileTest, FileDamagedAfterOurSaveIsStillKeptAside) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    WriteBytes(Path("200503.xml"), "<root");
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    bool kept = false;
    for (const auto& e : std::filesystem::directory_iterator(dir_))
        kept = kept || e.path().filename().string().rfind("200503.xml.unreadable-", 0) == 0;
    EXPECT_TRUE(kept);
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
}

TEST_F(MonthFileTest, FailedSaveReportsAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), 31, HolidayCalendar{}));
    std::filesystem::create_directory(Path("sub"));
    const SaveResult r = WriteMonthFile(Path("missing"), {}, March2005(), 31, HolidayCalendar{});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("missing"), std::string::npos) << r.error;
    // A folder in the way of the file: the rename fails, nothing is left over.
    std::filesystem::create_directory(Path("200504.xml"));
    DateInfo april = March2005();
    april.month = 4;
    CompleteDate(april, HolidayCalendar{});
    EXPECT_FALSE(WriteMonthFile(dir_, {}, april, 30, HolidayCalendar{}));
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
    EXPECT_EQ(FilesBesideTheLock(), 3);
}

}  // namespace
}  // namespace pebble
