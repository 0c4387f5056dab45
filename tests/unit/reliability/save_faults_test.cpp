// Every save of the user's files under a failing file system: the save
// reports the failure with the file and the cause, the old file keeps its
// bytes, and no temporary file is left behind.
#include <cstring>
#include <filesystem>
#include <functional>

#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/settings.hpp"
#include "core/data/word_list.hpp"
#include "data/data_fixture.hpp"
#include "reliability/fault_injection.hpp"

namespace pebble {
namespace {

using test::FsFault;
using test::ReadBytes;

DateInfo March2005() { return DateAt(2005, 3, 21); }

// One kind of save: the file it writes and a save of version 1 or 2.
struct Saver {
    const char* name;
    const char* file;
    std::function<SaveResult(const std::string& dir, int version)> save;
};

const Saver kSavers[] = {
    {"month file", "200503.xml",
     [](const std::string&, int v) {
         MonthSchedule m;
         m.GetOrCreate("20050321").memo = "version " + std::to_string(v);
         return WriteMonthFile(m, March2005(), 31);
     }},
    {"colour file", "configColor.xml",
     [](const std::string& dir, int v) {
         ColorTable t;
         t.SetBuiltIns();
         t.buttonColors["pink"] = Rgb(255, 192, v);
         return WriteColorFile(t, dir + "/configColor.xml");
     }},
    {"attribute list", "scheduleAttributes.txt",
     [](const std::string&, int v) { return SaveWordList(WordList::Attributes, {"meeting", std::to_string(v)}); }},
    {"memo list", "scheduleListMemo.txt",
     [](const std::string&, int v) { return SaveWordList(WordList::Memos, {"room", std::to_string(v)}); }},
    {"settings", "pebbleCAL.ini",
     [](const std::string& dir, int v) {
         Profile p(dir + "/pebbleCAL.ini");
         BarSettings s;
         s.edge = v;
         s.soundFile = "/sounds/" + std::to_string(v) + ".wav";
         return WriteAllSettings(p, s);
     }},
};

const FsFault kFaults[] = {FsFault::CreateDenied,   FsFault::ReadOnlyFs,   FsFault::DiskFullOnWrite,
                           FsFault::DiskFullOnSync, FsFault::ErrorOnClose, FsFault::RenameFails};

class SaveFaultTest : public test::DataDirTest {
protected:
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename());
        return names;
    }
};

TEST_F(SaveFaultTest, EveryFaultKeepsTheOldFileAndSaysWhy) {
    for (const Saver& saver : kSavers) {
        for (FsFault fault : kFaults) {
            SCOPED_TRACE(std::string(saver.name) + ", " + test::Describe(fault));
            ASSERT_TRUE(saver.save(dir_, 1));
            const std::string old = ReadBytes(Path(saver.file));
            SaveResult r;
            {
                test::ScopedFault armed(fault, dir_);
                r = saver.save(dir_, 2);
            }
            EXPECT_FALSE(r);
            EXPECT_NE(r.error.find(saver.file), std::string::npos) << r.error;
            EXPECT_NE(r.error.find(test::ErrnoText(fault)), std::string::npos) << r.error;
            EXPECT_EQ(ReadBytes(Path(saver.file)), old);
            EXPECT_EQ(Entries(), std::vector<std::string>{saver.file});
            // Once the file system recovers the same save goes through.
            ASSERT_TRUE(saver.save(dir_, 2));
            EXPECT_NE(ReadBytes(Path(saver.file)), old);
            std::filesystem::remove(Path(saver.file));
        }
    }
}

TEST_F(SaveFaultTest, AVanishedFolderFailsCleanlyAndAReturningOneWorks) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        ASSERT_TRUE(saver.save(dir_, 1));
        std::filesystem::remove_all(dir_);
        const SaveResult r = saver.save(dir_, 2);
        EXPECT_FALSE(r);
        EXPECT_NE(r.error.find(saver.file), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::strerror(ENOENT)), std::string::npos) << r.error;
        EXPECT_FALSE(std::filesystem::exists(dir_));
        std::filesystem::create_directory(dir_);
        EXPECT_TRUE(saver.save(dir_, 2));
        std::filesystem::remove(Path(saver.file));
    }
}

// An unreadable month file is kept aside before a save replaces it; on a
// read-only folder it cannot be moved, and it stays where it was.
TEST_F(SaveFaultTest, UnreadableMonthFileStaysPutOnAReadOnlyFolder) {
    test::WriteBytes(Path("200503.xml"), "<root><date value=");
    {
        test::ScopedFault armed(FsFault::ReadOnlyFs, dir_);
        EXPECT_FALSE(WriteMonthFile({}, March2005(), 31));
    }
    EXPECT_EQ(ReadBytes(Path("200503.xml")), "<root><date value=");
    EXPECT_EQ(Entries(), std::vector<std::string>{"200503.xml"});
}

}  // namespace
}  // namespace pebble
