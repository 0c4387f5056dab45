/*
 * Tests where the program keeps its files. XdgHomesFrom turns environment-style values into
 * absolute XDG homes, and FindDataFolders picks either the executable's own folder (portable) or a
 * program folder under those homes. MakeDataFolders creates the chosen folders. The autostart
 * helpers write and remove a desktop entry under the config home. DataFoldersTest builds a fake
 * install tree under the test folder and puts the working folder back after each test, because the
 * tests check that nothing changes it.
 */
#include "core/data/paths.hpp"

#include <unistd.h>

#include "core/data/autostart.hpp"
#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "support/data_fixture.hpp"

namespace pebble {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WriteBytes;

// A value is taken only when it is set and absolute; an unset, empty or relative one falls back to
// the usual folder under home.
TEST(XdgHomes, SetAbsoluteValuesWinUnsetEmptyOrRelativeOnesFallBackUnderHome) {
    const struct {
        const char* data;
        const char* config;
        const char* cache;
        XdgHomes expected;
    } cases[] = {
        {"/x/data", "/x/conf", "/x/cache", {"/x/data", "/x/conf", "/x/cache"}},
        {nullptr, nullptr, nullptr, {"/home/u/.local/share", "/home/u/.config", "/home/u/.cache"}},
        {"", "relative/conf", "relative", {"/home/u/.local/share", "/home/u/.config", "/home/u/.cache"}},
    };
    for (const auto& c : cases) {
        const XdgHomes h =
            XdgHomesFrom({.dataHome = c.data, .configHome = c.config, .cacheHome = c.cache, .home = "/home/u"});
        EXPECT_EQ(h.data, c.expected.data);
        EXPECT_EQ(h.config, c.expected.config);
        EXPECT_EQ(h.cache, c.expected.cache);
    }
    // Without HOME the account's home folder is used, never a relative path.
    // The month pages' cache too, not "/.cache".
    const XdgHomes homeless = XdgHomesFrom({});
    EXPECT_EQ(homeless.data.front(), '/');
    // data is <home>/.local/share, so its grandparent is the home folder, which must also be the
    // parent of the cache folder.
    EXPECT_EQ(fs::path(homeless.cache).parent_path(), fs::path(homeless.data).parent_path().parent_path());
}

class DataFoldersTest : public test::DataDirTest {
protected:
    void SetUp() override {
        DataDirTest::SetUp();
        // XDG homes inside the test folder, so folders made by the tests are removed with it.
        homes_ = {.data = Path("home/data"), .config = Path("home/conf"), .cache = Path("home/cache")};
        // Saved so TearDown can restore it, whatever a test did.
        cwd_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(cwd_);
        DataDirTest::TearDown();
    }
    // An install tree under the test folder; `installed` adds our desktop entry.
    std::string Program(bool installed) {
        // Without the desktop entry under prefix/share/applications, the program counts as not
        // installed.
        fs::create_directories(Path("prefix/bin"));
        if (installed) {
            fs::create_directories(Path("prefix/share/applications"));
            WriteBytes(Path("prefix/share/applications/") + kAppId + ".desktop", "[Desktop Entry]\n");
        }
        return Path("prefix/bin/pebblecal");
    }

    XdgHomes homes_;
    fs::path cwd_;
};

TEST_F(DataFoldersTest, PortableProgramKeepsItsFilesBesideItself) {
    // Not installed and in a folder that exists, so the program is portable and both folders are
    // its own bin folder.
    const DataFolders f = FindDataFolders(Program(false), homes_);
    EXPECT_TRUE(f.portable);
    EXPECT_EQ(f.data, Path("prefix/bin"));
    EXPECT_EQ(f.config, Path("prefix/bin"));

    // Nothing is made or entered; the colour file is the program folder's too,
    // wherever the program was started from.
    EXPECT_TRUE(MakeDataFolders(f));
    EXPECT_EQ(fs::current_path(), cwd_);
    EXPECT_EQ(ColorFilePath(f.data), Path("prefix/bin/configColor.xml"));
    // A portable start must not create the XDG folders.
    EXPECT_FALSE(fs::exists(Path("home")));
}

TEST_F(DataFoldersTest, InstalledOrUnwritableProgramUsesTheXdgFolders) {
    // The program's folder does not exist, so it cannot hold files, and the XDG folders are chosen
    // as for an installed program.
    const std::string unwritable = Path("no-such-folder/pebblecal");
    for (const std::string& program : {Program(true), unwritable}) {
        const DataFolders f = FindDataFolders(program, homes_);
        EXPECT_FALSE(f.portable) << program;
        // A "pebblecal" folder is added under each XDG home.
        EXPECT_EQ(f.data, Path("home/data/pebblecal")) << program;
        EXPECT_EQ(f.config, Path("home/conf/pebblecal")) << program;
    }
}

TEST_F(DataFoldersTest, AnInstalledProgramsFoldersAreMadeAndHoldItsFiles) {
    const DataFolders f = FindDataFolders(Program(true), homes_);
    ASSERT_TRUE(MakeDataFolders(f));
    EXPECT_TRUE(fs::is_directory(f.data));
    EXPECT_TRUE(fs::is_directory(f.config));
    EXPECT_EQ(MonthFilePath(f.data, "200503"), Path("home/data/pebblecal/200503.xml"));
    EXPECT_EQ(ColorFilePath(f.data), Path("home/data/pebblecal/configColor.xml"));
    EXPECT_EQ(fs::current_path(), cwd_);  // files go by their full path, the working folder stays
    // A second start finds the same folders.
    EXPECT_TRUE(MakeDataFolders(f));

    fs::remove_all(Path("home"));
    WriteBytes(Path("home"), "a file where the folders should be");
    // A file named "home" stands where the folders must go, so creating them fails.
    EXPECT_FALSE(MakeDataFolders(f));
}

TEST_F(DataFoldersTest, AutostartEntryIsWrittenQuotedAndRemoved) {
    const std::string entry = AutostartEntryPath(homes_);
    // The entry lives in "autostart" under the config home and is named after the application id.
    EXPECT_EQ(entry, Path("home/conf/autostart/org.pebblecal.PebbleCAL.desktop"));
    EXPECT_FALSE(AutostartEnabled(entry));

    // Spaces, quotes, "$", "\" and "%" in the path reach the launcher as one argument.
    ASSERT_TRUE(SetAutostart(entry, "/opt/my apps/a\"b$c\\d%e/pebblecal", true));
    EXPECT_TRUE(AutostartEnabled(entry));
    EXPECT_EQ(ReadBytes(entry),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=pebbleCAL\n"
              "Exec=\"/opt/my apps/a\\\\\"b\\\\$c\\\\\\\\d%%e/pebblecal\"\n"
              "Icon=org.pebblecal.PebbleCAL\n"
              "Terminal=false\n"
              "X-GNOME-Autostart-enabled=true\n");

    ASSERT_TRUE(SetAutostart(entry, "/usr/bin/pebblecal", false));
    EXPECT_FALSE(AutostartEnabled(entry));
    // Switching off an entry that is already off still reports success.
    EXPECT_TRUE(SetAutostart(entry, "/usr/bin/pebblecal", false));  // already off
}

TEST_F(DataFoldersTest, AutostartFailuresAreReported) {
    // A line break in the path cannot be put on one Exec line, so the request fails and no entry
    // is written.
    EXPECT_FALSE(SetAutostart(AutostartEntryPath(homes_), "/opt/a\nb/pebblecal", true));
    EXPECT_FALSE(fs::exists(AutostartEntryPath(homes_)));

    fs::create_directories(Path("home"));
    // A file in place of the config folder makes creating the autostart folder fail, and the error
    // names it.
    WriteBytes(Path("home/conf"), "not a folder");
    const SaveResult r = SetAutostart(AutostartEntryPath(homes_), "/usr/bin/pebblecal", true);
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("autostart"), std::string::npos) << r.error;
}

}  // namespace
}  // namespace pebble
