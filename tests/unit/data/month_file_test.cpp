/*
 * Tests writing and reading one month's schedule file in a scratch data folder supplied by
 * DataDirTest. Most tests build a MonthSchedule, often WorkedExample, save it with WriteMonthFile
 * for a YearMonth, then load it with ReadMonthFile by its "yyyymm" stem. The results are compared
 * either to fixture bytes or to the records of the model. Later tests feed hand-made files, alarm
 * lead times spelt by other programs, and files that do not parse, which block every save until
 * SetUnreadableAside moves them away. The last tests check that a failed save keeps the old file,
 * and how a LastSave tells one writer's saves from another's.
 */
#include "core/data/month_file.hpp"

#include <climits>
#include <filesystem>

#include "support/data_fixture.hpp"
#include "support/month_builder.hpp"

namespace pebble {
namespace {

using namespace std::chrono_literals;

using test::DataDirTest;
using test::Fixture;
using test::ReadBytes;
using test::WriteBytes;

YearMonth March2005() { return Ym(2005, 3); }

// One day, 21 March 2005, with one timed entry whose alarm is on 15 minutes before; written for
// March 2005 it must equal the fixture 200503.xml byte for byte, which several later tests rely
// on.
MonthSchedule WorkedExample() {
    MonthSchedule s;
    DayRecord& r = test::AddDay(s, Ymd(2005, 3, 21), "pink", "holiday");
    r.timeSchedules.push_back({"10:00", "11:30", "meeting", "room 3", true, 15min});
    r.memo = "bring the papers";
    return s;
}

class MonthFileTest : public DataDirTest {
protected:
    // The folder's entries, its lock file aside (made by the first save).
    long FilesBesideTheLock() const {
        long n = 0;
        // The bool comparison adds 1 for every entry not named as the lock file, so temporary or
        // leftover files show up in the count.
        for (const auto& e : std::filesystem::directory_iterator(dir_)) n += e.path().filename() != ".pebblecal.lock";
        return n;
    }
};

TEST_F(MonthFileTest, WorkedExampleIsWrittenByteForByte) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), HolidayCalendar{}));
    // Compares raw bytes, so quoting, attribute order, line ends and encoding all have to match
    // the fixture.
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
}

TEST_F(MonthFileTest, EmptyMonthGivesOneDefaultDatePerDay) {
    // 2004 is a leap year, so the month taken from 1 February has 29 days; the empty model must
    // still give 29 date elements.
    const DateInfo feb = HolidayCalendar{}.Describe(Ymd(2004, 2, 1));
    ASSERT_TRUE(WriteMonthFile(dir_, {}, MonthOf(feb.date), HolidayCalendar{}));
    const std::string bytes = ReadBytes(Path("200402.xml"));
    std::size_t dates = 0;
    // Counts each occurrence of "<date " by searching again from one past the last match.
    for (std::size_t at = bytes.find("<date "); at != std::string::npos; at = bytes.find("<date ", at + 1)) ++dates;
    EXPECT_EQ(dates, 29u);

    MonthSchedule read;
    ASSERT_TRUE(ReadMonthFile(dir_, "200402", read, HolidayCalendar{}));
    EXPECT_EQ(read.Size(), 29u);                   // every day now has a record
    const DayRecord* d11 = read.Find("20040211");  // National Foundation Day, a Wednesday
    ASSERT_NE(d11, nullptr);
    // weekPoint numbers the weekday, and the holiday font comes from the HolidayCalendar because
    // the model had no record for this day.
    EXPECT_EQ(d11->weekPoint, 3);
    EXPECT_EQ(d11->fontName, "holiday");
    const DayRecord* d29 = read.Find("20040229");
    ASSERT_NE(d29, nullptr);
    // value holds the day of the month, so 29 shows the leap day was written and read back.
    EXPECT_EQ(d29->value, 29);
}

TEST_F(MonthFileTest, ReadBackGivesTheModelWithCrLfMemo) {
    MonthSchedule s = WorkedExample();
    // The memo mixes CR LF and bare LF; the file stores every line end as LF, and reading turns
    // each one into CR LF.
    s.GetOrCreate("20050321").memo = "line 1\r\nline 2\nline 3";
    // A second entry with empty texts and the alarm off, to check that empty values survive the
    // round trip.
    s.GetOrCreate("20050321").timeSchedules.push_back({"13:00", "14:00", "", "", false, 0min});
    s.GetOrCreate("20050499");  // another month: not written
    ASSERT_TRUE(WriteMonthFile(dir_, s, March2005(), HolidayCalendar{}));
    EXPECT_NE(ReadBytes(Path("200503.xml")).find("line 1\nline 2\nline 3</Message>"), std::string::npos);

    MonthSchedule read;
    // A record put into the target beforehand must be gone after the read, so ReadMonthFile
    // replaces the model instead of merging into it.
    read.GetOrCreate("stale");
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_EQ(read.Find("stale"), nullptr);
    const DayRecord* r = read.Find("20050321");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->memo, "line 1\r\nline 2\r\nline 3");
    ASSERT_EQ(r->timeSchedules.size(), 2u);
    EXPECT_EQ(r->timeSchedules[0], (TimeSchedule{"10:00", "11:30", "meeting", "room 3", true, 15min}));
    EXPECT_EQ(r->timeSchedules[1], (TimeSchedule{"13:00", "14:00", "", "", false, 0min}));
    const DayRecord* d20 = read.Find("20050320");
    ASSERT_NE(d20, nullptr);
    EXPECT_EQ(d20->fontName, "Sunday");  // equinox on a Sunday
    // 31 records: one for each March day, with the out-of-month key left unwritten and the stale
    // key dropped.
    EXPECT_EQ(read.Size(), 31u);
}

TEST_F(MonthFileTest, ShiftJisTextsRoundTripByteForByte) {
    MonthSchedule s;
    // The same text is used as both button and font name, and below in every field of the entry
    // and around a CR LF in the memo.
    DayRecord& r = test::AddDay(s, Ymd(2005, 3, 1), test::kTrickySjis, test::kTrickySjis);
    r.memo = test::kTrickySjis + "\r\n" + test::kTrickySjis;
    r.timeSchedules.push_back({test::kTrickySjis, test::kTrickySjis, test::kTrickySjis, test::kTrickySjis, true, 5min});
    ASSERT_TRUE(WriteMonthFile(dir_, s, March2005(), HolidayCalendar{}));
    const std::string file = ReadBytes(Path("200503.xml"));
    EXPECT_NE(file.find("\x81\x60\x87\x40\x83\x5C\x95\x5C\xB1\xB2\xB3"), std::string::npos);  // not as references

    MonthSchedule read;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    const DayRecord* back = read.Find("20050301");
    ASSERT_NE(back, nullptr);
    // Whole-record equality, so every field and every byte of the texts must come back unchanged.
    EXPECT_EQ(*back, r);
}

// Files of the original program: any quoting and indentation, and the
// reader's document-order rules.
TEST_F(MonthFileTest, ReaderFollowsDocumentOrder) {
    // The records are keyed by the file name's month and the most recent value seen. A date
    // without a value goes to the empty key, and a later date without one adds to the previous
    // day. Elements other than timeSchedule and Message are skipped.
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
    // Two records: the orphan under the empty key, and day 05 built from three date elements.
    ASSERT_EQ(read.Size(), 2u);
    const DayRecord* orphan = read.Find("");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->buttonName, "orphan");
    EXPECT_EQ(orphan->weekPoint, 3);
    const DayRecord* r = read.Find("20050305");  // yyyymm names April: ignored
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->value, 5);
    EXPECT_EQ(r->weekPoint, 6);
    // The later date element with value "05" merges into the existing record, so its buttonName
    // overrides "b" while fields it lacks stay.
    EXPECT_EQ(r->buttonName, "merged");
    EXPECT_EQ(r->fontName, "late");
    EXPECT_EQ(r->memo, "x\r\ny");
    ASSERT_EQ(r->timeSchedules.size(), 3u);
    EXPECT_EQ(r->timeSchedules[0], (TimeSchedule{"09:00", "10:00", "a", "one", true, 10min}));
    // Spellings that are not the program's are kept to be written back.
    EXPECT_EQ(r->timeSchedules[1], (TimeSchedule{"11:00", "10:00", "a", "two", false, 0min, "on", "ten"}));
    // The third entry has no attributes at all, so every attribute, including the spellings "on"
    // and "ten", carries over from the second.
    EXPECT_EQ(r->timeSchedules[2], (TimeSchedule{"11:00", "10:00", "a", "three", false, 0min, "on", "ten"}));
}

// A before as another program spelt it: its leading number for the alarm,
// and its spelling when saved again.
TEST_F(MonthFileTest, BeforeReadsItsLeadingNumberAndIsSavedAsSpelt) {
    // Signs are honoured, text without a leading digit gives 0, and values past the int range stop
    // at INT_MAX or INT_MIN.
    const struct {
        const char* text;
        std::chrono::minutes minutes;
    } cases[] = {
        {"-5", -5min},
        {"+5", 5min},
        {"abc", 0min},
        {"\x82\x58\x82\x58", 0min},  // full-width 99
        {"99999999999", std::chrono::minutes{INT_MAX}},
        {"-99999999999", std::chrono::minutes{INT_MIN}},
    };
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), HolidayCalendar{}));
    const std::string ours = ReadBytes(Path("200503.xml"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string bytes = ours;
        const std::string ourBefore = "before=\"15\"";
        const std::string spelt = std::string("before=\"") + c.text + "\"";
        // WorkedExample writes its 15-minute lead as before="15"; each case swaps in its own
        // spelling before reading.
        bytes.replace(bytes.find(ourBefore), ourBefore.size(), spelt);
        WriteBytes(Path("200503.xml"), bytes);
        MonthSchedule read;
        ASSERT_TRUE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
        const DayRecord* day = read.Find("20050321");
        ASSERT_NE(day, nullptr);
        EXPECT_EQ(day->timeSchedules.at(0).before, c.minutes);
        ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
        // ">room 3<" follows before, the last attribute, and the entry's text, so this finds the
        // spelling on that entry's element after it was saved again.
        EXPECT_NE(ReadBytes(Path("200503.xml")).find(spelt + ">room 3<"), std::string::npos);
    }
}

TEST_F(MonthFileTest, IndentedFileReadsLikeTheWrittenOne) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), HolidayCalendar{}));
    MonthSchedule written;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", written, HolidayCalendar{}));
    std::filesystem::copy_file(std::string(PEBBLE_FIXTURES) + "/data/200503_indented.xml", Path("200503.xml"),
                               std::filesystem::copy_options::overwrite_existing);
    MonthSchedule indented;
    ASSERT_TRUE(ReadMonthFile(dir_, "200503", indented, HolidayCalendar{}));
    // The fixture holds the same data laid out with indentation; the whitespace must add nothing
    // to the model.
    EXPECT_EQ(indented, written);
}

TEST_F(MonthFileTest, MissingOrIllFormedFileReadsEmpty) {
    MonthSchedule read = WorkedExample();
    // No file in the folder: the read fails and the model it was given is emptied.
    EXPECT_FALSE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_TRUE(read.Empty());
    // A file with unclosed elements counts as failed, the same as a missing one.
    WriteBytes(Path("200503.xml"), "<root><date value='01'>");
    read = WorkedExample();
    EXPECT_FALSE(ReadMonthFile(dir_, "200503", read, HolidayCalendar{}));
    EXPECT_TRUE(read.Empty());
}

// A month file that does not parse is named with its reason, and no save
// replaces it until the caller sets it aside to start the month afresh.
TEST_F(MonthFileTest, FileThatDoesNotParseIsToldAndReplacedOnlyOnceSetAside) {
    const std::string good = Fixture("200503.xml");
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"no </root>", good.substr(0, good.rfind("</root>"))},
        {"stray byte in the root element", std::string(good).replace(good.find("<root"), 5, "<r\x80oot")},
        {"stray byte in the encoding", std::string(good).replace(good.find("Shift_JIS"), 9, "Shift\x80JIS")},
        {"document type", std::string(good).insert(good.find("<root"), "<!DOCTYPE root>")},
        {"not xml at all", "not xml at all"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder, so lock and set-aside files from the previous case
        // do not change the count checked below.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directory(dir_);
        WriteBytes(Path("200503.xml"), c.bytes);
        MonthSchedule read;
        const MonthRead r = ReadMonthFile(dir_, "200503", read, HolidayCalendar{});
        EXPECT_EQ(r.state, MonthFileState::Malformed);
        EXPECT_FALSE(r.error.empty());
        const std::string notice = MonthReadNotice(r, Path("200503.xml"));
        EXPECT_NE(notice.find(Path("200503.xml")), std::string::npos) << notice;
        EXPECT_NE(notice.find(r.error), std::string::npos) << notice;

        read = WorkedExample();
        // The save is refused while the month file is unread, and the result marks that with
        // fileNotRead.
        const SaveResult refused = WriteMonthFile(dir_, read, March2005(), HolidayCalendar{});
        EXPECT_FALSE(refused);
        EXPECT_TRUE(refused.fileNotRead);
        EXPECT_EQ(ReadBytes(Path("200503.xml")), c.bytes);
        // One entry besides the lock means no temporary file was left by the refused save.
        EXPECT_EQ(FilesBesideTheLock(), 1);

        const std::string aside = UnreadableAsideName(Path("200503.xml"));
        // The set-aside name is the file's full path plus ".unreadable-" and a suffix.
        EXPECT_EQ(aside.rfind(Path("200503.xml.unreadable-"), 0), 0u) << aside;
        ASSERT_TRUE(SetUnreadableAside(Path("200503.xml"), aside));
        ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
        EXPECT_EQ(ReadBytes(aside), c.bytes);
        // Once the bad file is moved aside, the save goes ahead, and WorkedExample gives the
        // fixture's bytes.
        EXPECT_EQ(ReadBytes(Path("200503.xml")), good);
    }
    // A file that reads again is not set aside.
    EXPECT_FALSE(SetUnreadableAside(Path("200503.xml"), UnreadableAsideName(Path("200503.xml"))));
}

TEST_F(MonthFileTest, FailedSaveReportsAndKeepsTheOldFile) {
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), HolidayCalendar{}));
    std::filesystem::create_directory(Path("sub"));
    // The target folder does not exist, so the save fails and its error names the path.
    const SaveResult r = WriteMonthFile(Path("missing"), {}, March2005(), HolidayCalendar{});
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("missing"), std::string::npos) << r.error;
    // A folder in the way of the file: the rename fails, nothing is left over.
    std::filesystem::create_directory(Path("200504.xml"));
    EXPECT_FALSE(WriteMonthFile(dir_, {}, Ym(2005, 4), HolidayCalendar{}));
    EXPECT_EQ(ReadBytes(Path("200503.xml")), Fixture("200503.xml"));
    // Three entries: 200503.xml, "sub" and the folder named 200504.xml, so the failed April save
    // left no temporary file.
    EXPECT_EQ(FilesBesideTheLock(), 3);
}

// Each writer knows its own last save, and nothing of another's: one
// writer's save neither counts as another's nor makes it forget its own.
TEST_F(MonthFileTest, ASaveIsOwnOnlyToTheWriterThatMadeItUntilTheFileChanges) {
    // Two separate records of last saves, passed to WriteMonthFile by pointer.
    LastSave bar, other;
    const std::string march = Path("200503.xml"), april = Path("200504.xml");
    MonthSchedule month = WorkedExample();
    ASSERT_TRUE(WriteMonthFile(dir_, month, March2005(), HolidayCalendar{}, &bar));
    MonthSchedule empty;
    ASSERT_TRUE(WriteMonthFile(dir_, empty, Ym(2005, 4), HolidayCalendar{}, &other));
    EXPECT_TRUE(bar.IsOwn(march));
    EXPECT_FALSE(bar.IsOwn(april));
    EXPECT_TRUE(other.IsOwn(april));
    EXPECT_FALSE(other.IsOwn(march));

    // Saved without a LastSave, the file holds the same content, yet bar no longer owns it, so
    // ownership does not rest on content alone.
    ASSERT_TRUE(WriteMonthFile(dir_, WorkedExample(), March2005(), HolidayCalendar{}));  // another program
    EXPECT_FALSE(bar.IsOwn(march));
    ASSERT_TRUE(WriteMonthFile(dir_, month, March2005(), HolidayCalendar{}, &bar));
    EXPECT_TRUE(bar.IsOwn(march));
    std::filesystem::remove(march);
    // A file that no longer exists is owned by no one.
    EXPECT_FALSE(bar.IsOwn(march));
}

}  // namespace
}  // namespace pebble
