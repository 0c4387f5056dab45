/*
 * Tests the colour configuration file, where a ColorTable holds button and font colour maps keyed
 * by byte-string names. The built-ins must be written byte for byte as the fixture, and names must
 * round-trip. The reader takes the button group only as the first group and the font group only as
 * the second. Built-ins override colours read from the file, and a failed read leaves the table as
 * it was. The three-argument WriteColorFile merges against the table an editor started from, so
 * two editors keep each other's changes.
 */
#include "core/data/color_file.hpp"

#include "support/data_fixture.hpp"

namespace pebble {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class ColorFileTest : public test::DataDirTest {
protected:
    // The base SetUp runs first; file_ is a path inside the test's data folder.
    void SetUp() override {
        DataDirTest::SetUp();
        file_ = Path("configColor.xml");
    }
    std::string file_;
};

TEST_F(ColorFileTest, BuiltInsAreWrittenByteForByte) {
    ColorTable t;
    t.SetBuiltIns();
    ASSERT_TRUE(WriteColorFile(t, file_));
    EXPECT_EQ(ReadBytes(file_), test::Fixture("configColor.xml"));
}

TEST_F(ColorFileTest, ShiftJisNamesRoundTripInByteOrder) {
    ColorTable t;
    t.SetBuiltIns();
    t.GetOrCreate(ColorGroup::Button, test::kTrickySjis) = Rgb(1, 2, 3);
    // A plain byte comparison would put 0x88 before 0xB1, yet the file must list the one-byte name
    // first.
    t.GetOrCreate(ColorGroup::Button, "\xB1") = Rgb(4, 5, 6);      // half-width katakana
    t.GetOrCreate(ColorGroup::Button, "\x88\x9F") = Rgb(7, 8, 9);  // 亜, after it as one unit
    t.GetOrCreate(ColorGroup::Font, test::kTrickySjis) = Rgb(255, 0, 1);
    ASSERT_TRUE(WriteColorFile(t, file_));
    const std::string file = ReadBytes(file_);
    EXPECT_LT(file.find(">\xB1<"), file.find(">\x88\x9F<"));

    ColorTable back;
    ASSERT_TRUE(ReadColorFile(back, file_));
    EXPECT_EQ(back, t);
}

TEST_F(ColorFileTest, ReaderTakesOnlyButtonThenFont) {
    const struct {
        const char* what;
        const char* xml;
        ColorMap button, font;
    } cases[] = {
        {"original style: indented, single quotes, other item names",
         "<?xml version='1.0' encoding='Shift_JIS'?>\r\n<root>\r\n <color>\r\n  <button>\r\n"
         "   <item G='2' R='1' B='3' X='9'>a</item>\r\n   <name R='300' G='-1'>b</name>\r\n  </button>\r\n"
         "  <font><name R='9'>a</name><name R='7' G='x'>a</name></font>\r\n </color>\r\n</root>\r\n",
         {{"a", Rgb(1, 2, 3)}, {"b", Rgb(44, 255, 0)}},
         {{"a", Rgb(7, 0, 0)}}},
        {"groups swapped",
         "<root><color><font><name>f</name></font><button><name>b</name></button></color></root>",
         {},
         {}},
        {"font without button first",
         "<root><c><x><name>b</name></x><font><name>f</name></font></c></root>",
         {},
         {{"f", 0}}},
        {"no second group",
         "<root><color><button><name R='1'>b</name></button></color></root>",
         {{"b", Rgb(1, 0, 0)}},
         {}},
        {"no groups", "<root><color/></root>", {}, {}},
    };
    // In the first case, R='300' becomes 44 and G='-1' becomes 255, so values wrap modulo 256. A
    // missing channel is 0, and a non-numeric G reads as 0. Attribute order and unknown attributes
    // do not matter, and a second "a" in a group replaces the first. A font group read first, or a
    // button group read second, is ignored.
    for (const auto& c : cases) {
        WriteBytes(file_, c.xml);
        ColorTable t;
        // A well-formed file with no groups still reads as a success.
        EXPECT_TRUE(ReadColorFile(t, file_)) << c.what;
        EXPECT_EQ(t.buttonColors, c.button) << c.what;
        EXPECT_EQ(t.fontColors, c.font) << c.what;
    }
}

TEST_F(ColorFileTest, BuiltInsWinOverTheFile) {
    WriteBytes(file_, "<root><color><button><name R='0' G='0' B='0'>normal</name></button></color></root>");
    ColorTable t;
    ASSERT_TRUE(ReadColorFile(t, file_));
    t.SetBuiltIns();
    // SetBuiltIns replaces the file's black "normal" with the built-in grey.
    EXPECT_EQ(t.Find(ColorGroup::Button, "normal"), Rgb(192, 192, 192));
}

TEST_F(ColorFileTest, UnreadableFileLeavesTheTable) {
    ColorTable t;
    t.GetOrCreate(ColorGroup::Font, "kept") = 5;
    const ColorTable before = t;
    // Both the missing file and the truncated XML fail, and neither changes the table.
    EXPECT_FALSE(ReadColorFile(t, file_));
    WriteBytes(file_, "<root><color>");
    EXPECT_FALSE(ReadColorFile(t, file_));
    EXPECT_EQ(t, before);
    const SaveResult r = WriteColorFile(t, Path("no/such/folder/configColor.xml"));
    // SaveResult converts to false on failure and carries the reason as text.
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.error.empty());
}

// Two bars adding colours: both additions stay, a deletion is honoured.
TEST_F(ColorFileTest, TwoEditorsOfTheColoursLoseNothing) {
    ColorTable start;
    start.SetBuiltIns();
    start.buttonColors["gone"] = Rgb(1, 1, 1);
    const std::string path = Path(kColorFileName);
    ASSERT_TRUE(WriteColorFile(start, path));
    ColorTable a = start, b = start;
    a.buttonColors["pinkA"] = Rgb(255, 0, 0);
    // The extra argument is the table the editor started from; a's new colour is merged into what
    // is on disk.
    ASSERT_TRUE(WriteColorFile(a, start, path));
    b.fontColors["blueB"] = Rgb(0, 0, 255);
    b.buttonColors.erase("gone");
    // b never saw pinkA, yet it survives; b's own deletion of "gone" is applied.
    ASSERT_TRUE(WriteColorFile(b, start, path));
    ColorTable file;
    ASSERT_TRUE(ReadColorFile(file, path));
    EXPECT_TRUE(file.buttonColors.contains("pinkA"));
    EXPECT_TRUE(file.fontColors.contains("blueB"));
    EXPECT_FALSE(file.buttonColors.contains("gone"));
    // b equals the file, pinkA included, so WriteColorFile also updates b to the merged table.
    EXPECT_EQ(b, file);
}

}  // namespace
}  // namespace pebble
