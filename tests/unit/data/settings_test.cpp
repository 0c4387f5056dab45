/*
 * Tests the INI-style settings file. SettingsFilePath derives its name from the program path, and
 * Profile reads and writes its sections and keys. ReadSettings maps them to BarSettings, with
 * defaults for missing or unusable values. WriteAllSettings writes every key and
 * WriteWindowSettings only the window keys, and both rewrite just their own lines, keeping every
 * other byte. The cases cover defaults, value rules for single keys, the monitor and sync keys,
 * lenient reading, byte order marks and line ends, appended sections and a failed write.
 */
#include "core/data/settings.hpp"

#include "support/data_fixture.hpp"

namespace pebble {
namespace {

using test::ReadBytes;
using test::WriteBytes;

class SettingsTest : public test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        ini_ = Path("pebbleCAL.ini");
    }
    std::string ini_;
};

// Only the last dot of the file name counts. Dots in folder names stay, "c.d.e" becomes "c.d.ini",
// and a name with no dot simply gets ".ini".
TEST(SettingsFilePath, CutsTheExtensionOfTheFileNameOnly) {
    const struct {
        const char* program;
        const char* ini;
    } cases[] = {
        {"/opt/pebble/pebbleCAL.exe", "/opt/pebble/pebbleCAL.ini"},
        {"/opt/pebble/pebblecal", "/opt/pebble/pebblecal.ini"},
        {"/opt/pebble-1.32/pebblecal", "/opt/pebble-1.32/pebblecal.ini"},
        {"/home/a.b/c.d.e", "/home/a.b/c.d.ini"},
        {"pebblecal", "pebblecal.ini"},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsFilePath(c.program), c.ini) << c.program;
}

TEST_F(SettingsTest, DefaultsWithoutFileAndAFreshFileInOrder) {
    Profile p(ini_);
    const BarSettings s = ReadSettings(p);
    EXPECT_EQ(s.edge, Edge::kTop);
    EXPECT_FALSE(s.autoHide);
    EXPECT_FALSE(s.soundOn);
    EXPECT_EQ(s.soundFile, "");
    EXPECT_EQ(s.holidays, 1);
    ASSERT_TRUE(WriteAllSettings(p, s));
    // A fresh file gets three sections in a fixed key order with CR LF line ends, and position=1
    // stands for the top edge.
    EXPECT_EQ(ReadBytes(ini_),
              "[WINDOW]\r\nposition=1\r\nhide=0\r\n[SOUND]\r\nsound=0\r\nfileName=\r\n"
              "notify=1\r\n[CALENDAR]\r\nholidays=1\r\nrokuyo=0\r\n");
}

TEST_F(SettingsTest, HolidayRuleSetIsZeroOrElseTheCurrentLaw) {
    // No [CALENDAR] section at all reads as the current law, 1.
    WriteBytes(ini_, "[WINDOW]\r\nposition=0\r\n");  // a file from before the choice existed
    EXPECT_EQ(ReadSettings(Profile(ini_)).holidays, 1);
    // A 0 value stays 0 and any other number reads as 1. "x" has no leading integer, so it reads
    // as 0.
    for (const auto& [value, holidays] : {std::pair{"1", 1}, {"0", 0}, {"2", 1}, {"x", 0}}) {
        WriteBytes(ini_, std::string("[CALENDAR]\r\nholidays=") + value + "\r\n");
        EXPECT_EQ(ReadSettings(Profile(ini_)).holidays, holidays) << value;
    }
}

TEST_F(SettingsTest, RokuyoInTheCellsIsOffUnlessChosen) {
    WriteBytes(ini_, "[CALENDAR]\r\nholidays=1\r\n");
    EXPECT_FALSE(ReadSettings(Profile(ini_)).rokuyo);
    WriteBytes(ini_, "[CALENDAR]\r\nrokuyo=1\r\n");
    Profile p(ini_);
    BarSettings s = ReadSettings(p);
    EXPECT_TRUE(s.rokuyo);
    s.rokuyo = false;
    ASSERT_TRUE(WriteAllSettings(p, s));
    // The existing key is rewritten in place, and the value read back follows.
    EXPECT_NE(ReadBytes(ini_).find("rokuyo=0\r\n"), std::string::npos);
    EXPECT_FALSE(ReadSettings(p).rokuyo);
}

TEST_F(SettingsTest, MonitorKeyIsWrittenOnlyOnceAMonitorWasChosen) {
    const std::string older = "[WINDOW]\r\nposition=0\r\nhide=0\r\n";
    WriteBytes(ini_, older);
    Profile p(ini_);
    BarSettings s = ReadSettings(p);
    EXPECT_EQ(s.monitor, "");  // no key: the primary
    ASSERT_TRUE(WriteAllSettings(p, s));
    // With no monitor chosen, the older lines come back as their leading bytes unchanged, and no
    // monitor key is added.
    EXPECT_EQ(ReadBytes(ini_).substr(0, older.size()), older);

    s.monitor = "HDMI-1";
    ASSERT_TRUE(WriteAllSettings(p, s));
    EXPECT_EQ(ReadSettings(p).monitor, "HDMI-1");
    // 16 is the length of "monitor=HDMI-1\r\n" (8 + 6 + 2); the key lands straight after hide in
    // [WINDOW].
    EXPECT_EQ(ReadBytes(ini_).substr(0, older.size() + 16), older + "monitor=HDMI-1\r\n");
    s.monitor.clear();  // back to the primary
    ASSERT_TRUE(WriteAllSettings(p, s));
    // An empty monitor reads back as the primary.
    EXPECT_EQ(ReadSettings(p).monitor, "");
}

TEST_F(SettingsTest, SyncHasASectionOfItsOwnOnceSetUpAndNoPassword) {
    Profile p(ini_);
    BarSettings s = ReadSettings(p);
    s.sync = {.on = true,
              .url = "https://dav.example.org/",
              .user = "alice",
              .calendar = "https://dav.example.org/alice/cal/",
              .intervalSeconds = 600};
    ASSERT_TRUE(WriteAllSettings(p, s));
    // Every sync field read back equals the one written.
    EXPECT_EQ(ReadSettings(p).sync, s.sync);
    const std::string text = ReadBytes(ini_);
    EXPECT_NE(text.find("[SYNC]\r\non=1\r\nurl=https://dav.example.org/\r\nuser=alice\r\n"), std::string::npos);
    EXPECT_EQ(text.find("pin="), std::string::npos);  // no trust chosen: no keys for it
    // Setting the pin and allowHttp adds their keys, and the values round-trip.
    s.sync.pin = "sha256//" + std::string(43, 'A') + "=";
    s.sync.allowHttp = true;
    ASSERT_TRUE(WriteAllSettings(p, s));
    EXPECT_EQ(ReadSettings(p).sync, s.sync);
    // Switched off and emptied, the section stays and says so.
    s.sync = {};
    ASSERT_TRUE(WriteAllSettings(p, s));
    EXPECT_EQ(ReadSettings(p).sync, SyncSettings{});
    EXPECT_NE(ReadBytes(ini_).find("[SYNC]\r\non=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, ReadsLikePrivateProfile) {
    WriteBytes(ini_,
               "; comment\r\n[other]\r\nhide=1\r\n[ window ]\r\nHIDE = 7 \r\nposition=\r\n"
               "[SOUND]\r\nsound=x\r\nfileName=  \"/snd/a b.wav\"  \r\n");
    const BarSettings s = ReadSettings(Profile(ini_));
    // Section and key names match regardless of case and surrounding spaces, the value is trimmed,
    // and [other]'s hide is not read.
    EXPECT_TRUE(s.autoHide);        // any non-zero value
    EXPECT_EQ(s.edge, Edge::kTop);  // empty value: the default
    EXPECT_FALSE(s.soundOn);        // no leading integer: 0
    // The value is trimmed, then its enclosing double quotes are removed, keeping the space
    // inside.
    EXPECT_EQ(s.soundFile, "/snd/a b.wav");

    WriteBytes(ini_, "[SOUND]\nfileName=" + std::string(5000, 'f') + "\n");
    // A value of 5000 bytes reads back cut to 4095.
    EXPECT_EQ(ReadSettings(Profile(ini_)).soundFile.size(), 4095u);
}

// Any other code would make the bar cover the whole screen.
TEST_F(SettingsTest, AnUnknownPositionReadsAsTheTop) {
    // Each of these codes is out of the accepted range and falls back to the top.
    for (const std::string code : {"7", "-1", "4"}) {
        WriteBytes(ini_, "[WINDOW]\nposition=" + code + "\n");
        EXPECT_EQ(ReadSettings(Profile(ini_)).edge, Edge::kTop) << code;
    }
}

TEST_F(SettingsTest, WritesKeepEveryOtherLineAndItsBytes) {
    // Mixed line ends, a comment, blank lines, an unknown key with raw bytes and a last line
    // without an end, all of which must survive.
    const std::string original =
        "; kept\n[WINDOW]\nposition = 3\n\n[SOUND]\r\nsound=1\r\nother=\x83\x5C\r\n\r\n[extra]\nk=v";
    WriteBytes(ini_, original);
    Profile p(ini_);
    BarSettings s = ReadSettings(p);
    EXPECT_EQ(s.edge, Edge::kBottom);
    s.autoHide = true;
    s.soundFile = test::kTrickySjis;
    ASSERT_TRUE(WriteAllSettings(p, s));
    // "position = 3" is rewritten as "position=3". Keys that were missing are added at the end of
    // their section, before its blank line. The unterminated last line gets an end before
    // [CALENDAR] is appended.
    EXPECT_EQ(ReadBytes(ini_),
              "; kept\n[WINDOW]\nposition=3\nhide=1\n\n[SOUND]\r\nsound=1\r\nother=\x83\x5C\r\nfileName=" +
                  test::kTrickySjis + "\nnotify=1\n\r\n[extra]\nk=v\n[CALENDAR]\nholidays=1\nrokuyo=0\n");
    const BarSettings back = ReadSettings(p);
    EXPECT_EQ(back.soundFile, test::kTrickySjis);
    EXPECT_TRUE(back.autoHide);
    EXPECT_TRUE(back.soundOn);

    // Only the window keys at the hide command and at the end of a run.
    s.edge = Edge::kLeft;
    s.soundOn = false;
    // soundOn was cleared in the model, but this write leaves [SOUND] alone, so the file still
    // reads sound=1.
    ASSERT_TRUE(WriteWindowSettings(p, s));
    EXPECT_EQ(ReadSettings(p).edge, Edge::kLeft);
    EXPECT_TRUE(ReadSettings(p).soundOn);
}

// Files from other editors: a byte order mark before the first section and
// any of the three line ends. The section is found, not added again, and
// every other byte stays.
TEST_F(SettingsTest, AByteOrderMarkAndAnyLineEndKeepTheFirstSection) {
    const struct {
        const char* name;
        std::string file;
        std::string afterHide;
    } cases[] = {
        {"BOM, CR LF", "\xEF\xBB\xBF[WINDOW]\r\nposition=3\r\n", "\xEF\xBB\xBF[WINDOW]\r\nposition=3\r\nhide=1\r\n"},
        {"lone CR", "[WINDOW]\rposition=3\r[SOUND]\rsound=1\r", "[WINDOW]\rposition=3\rhide=1\r[SOUND]\rsound=1\r"},
        {"BOM, mixed", "\xEF\xBB\xBF[WINDOW]\rposition=3\nhide=0\r\n", "\xEF\xBB\xBF[WINDOW]\rposition=3\nhide=1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(ini_, c.file);
        Profile p(ini_);
        BarSettings s = ReadSettings(p);
        // position=3 is found even behind the byte order mark, so the mark is not taken as part of
        // the section line.
        EXPECT_EQ(s.edge, Edge::kBottom);
        s.autoHide = true;
        ASSERT_TRUE(WriteWindowSettings(p, s));
        // Only hide is added or changed. Each case keeps the mark and the line ends it had,
        // including the lone-CR file.
        EXPECT_EQ(ReadBytes(ini_), c.afterHide);
    }
}

TEST_F(SettingsTest, AMissingSectionIsAppendedAfterAnUnterminatedLine) {
    WriteBytes(ini_, "[WINDOW]\nposition=2");
    Profile p(ini_);
    ASSERT_TRUE(p.WriteInt({.section = "SOUND", .key = "sound"}, -5));
    // The last line gets an LF end before the new section is appended.
    EXPECT_EQ(ReadBytes(ini_), "[WINDOW]\nposition=2\n[SOUND]\nsound=-5\n");
    // Lookups ignore case in both section and key names.
    EXPECT_EQ(p.GetInt({.section = "sound", .key = "SOUND"}, 0), -5);
}

TEST_F(SettingsTest, FailedWriteReportsAndChangesNothing) {
    Profile p(Path("missing/pebbleCAL.ini"));
    const SaveResult r = WriteAllSettings(p, BarSettings{});
    EXPECT_FALSE(r);
    // The folder does not exist, so the write fails and the error names the file.
    EXPECT_NE(r.error.find("pebbleCAL.ini"), std::string::npos) << r.error;
    // Reading the missing file afterwards gives defaults, so nothing was written anywhere.
    EXPECT_EQ(ReadSettings(p).edge, Edge::kTop);
}

}  // namespace
}  // namespace pebble
