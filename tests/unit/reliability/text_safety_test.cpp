// Texts that the files cannot carry as they are: a save must still give a
// file that reads, and must never let a text add lines of its own.
#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/settings.hpp"
#include "support/data_fixture.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using test::ReadBytes;

class TextSafetyTest : public test::DataDirTest {};

// Control characters other than TAB, LF and CR have no form in XML 1.0, not
// even as character references: they are stored as "?" so that the month
// and colour files still load. A NUL would otherwise cut the text short.
TEST_F(TextSafetyTest, ControlCharactersAreStoredAsQuestionMarks) {
    const struct {
        std::string text;
        std::string readBack;
    } cases[] = {
        {"\x01", "?"},
        {"a\x1f\x0b\x0c\x1b z", "a???? z"},
        {std::string("a\0b", 3), "a?b"},
        {"tab\there", "tab\there"},
        {"two\r\nlines", "two\r\nlines"},
        {"\x83\x5C\x01\x95\x5C", "\x83\x5C?\x95\x5C"},  // ソ, 表: 0x5C trail bytes
    };
    const DateInfo march = HolidayCalendar{}.Describe(Ymd(2005, 3, 21));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        MonthSchedule m;
        DayRecord& day = m.GetOrCreate(DayKey(march.date));
        day.value = 21;
        day.buttonName = c.text;
        day.memo = c.text;
        day.timeSchedules.push_back({"10:00", "11:00", c.text, c.text, true, std::chrono::minutes{5}});
        ASSERT_TRUE(WriteMonthFile(dir_, m, MonthOf(march.date), HolidayCalendar{}));
        MonthSchedule read;
        ASSERT_TRUE(ReadMonthFile(dir_, MonthKey(MonthOf(march.date)), read, HolidayCalendar{}));
        const DayRecord* got = read.Find(DayKey(march.date));
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->buttonName, c.readBack);
        EXPECT_EQ(got->memo, c.readBack);
        ASSERT_EQ(got->timeSchedules.size(), 1u);
        EXPECT_EQ(got->timeSchedules[0].attribute, c.readBack);
        EXPECT_EQ(got->timeSchedules[0].message, c.readBack);

        ColorTable t;
        t.fontColors[c.text] = Rgb(1, 2, 3);
        ASSERT_TRUE(WriteColorFile(t, Path("configColor.xml")));
        ColorTable colors;
        ASSERT_TRUE(ReadColorFile(colors, Path("configColor.xml")));
        EXPECT_EQ(colors.Find(ColorGroup::Font, c.readBack), Rgb(1, 2, 3));
    }
}

// A line break in an INI value would end the entry and start lines of its
// own, even keys; such a write is refused and the file left as it was.
TEST_F(TextSafetyTest, LineBreaksNeverReachTheSettingsFile) {
    Profile p(Path("pebbleCAL.ini"));
    BarSettings s;
    s.soundFile = "/sounds/ok.wav";
    ASSERT_TRUE(WriteAllSettings(p, s));
    const std::string before = ReadBytes(p.Path());
    for (const char* value : {"\n", "\r", "a.wav\r\n[WINDOW]\r\nposition=3", "a.wav\nhide=1"}) {
        SCOPED_TRACE(testing::PrintToString(value));
        const SaveResult r = p.WriteString({.section = "SOUND", .key = "fileName"}, value);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find("line break"), std::string::npos) << r.error;
        EXPECT_EQ(ReadBytes(p.Path()), before);
    }
    EXPECT_FALSE(p.WriteString({.section = "SOUND", .key = "file\nName"}, "x"));
    EXPECT_FALSE(p.WriteString({.section = "SOUND\r", .key = "fileName"}, "x"));

    // The other settings still go through; the sound file keeps its old value.
    s.edge = Edge::kRight;
    s.autoHide = true;
    s.soundFile = "evil.wav\r\n[WINDOW]\r\nposition=0";
    EXPECT_FALSE(WriteAllSettings(p, s));
    const BarSettings read = ReadSettings(p);
    EXPECT_EQ(read.edge, Edge::kRight);
    EXPECT_TRUE(read.autoHide);
    EXPECT_EQ(read.soundFile, "/sounds/ok.wav");
}

}  // namespace
}  // namespace pebble
