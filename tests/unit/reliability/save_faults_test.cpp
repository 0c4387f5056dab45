// Every save of the user's files under a failing file system: the save
// reports the failure with the file and the cause, the old file keeps its
// bytes, and no temporary file is left behind.
#include <sys/stat.h>
#include <unistd.h>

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

DateInfo March2005() { return DateAt(2005, 3, 21, HolidayCalendar{}); }

// One kind of save: the file it writes and a save of version 1 or 2.
struct Saver {
    const char* name;
    const char* file;
    std::function<SaveResult(const std::string& dir, int version)> save;
};

const Saver kSavers[] = {
    {"month file", "200503.xml",
     [](const std::string& dir, int v) {
         MonthSchedule m;
         m.GetOrCreate("20050321").memo = "version " + std::to_string(v);
         return WriteMonthFile(dir, m, March2005(), 31, HolidayCalendar{});
     }},
    {"colour file", "configColor.xml",
     [](const std::string& dir, int v) {
         ColorTable t;
         t.SetBuiltIns();
         t.buttonColors["pink"] = Rgb(255, 192, v);
         return WriteColorFile(t, dir + "/configColor.xml");
     }},
    {"attribute list", "scheduleAttributes.txt",
     [](const std::string& dir, int v) {
         return SaveWordList(dir, WordList::Attributes, {"meeting", std::to_string(v)});
     }},
    {"memo list", "scheduleListMemo.txt",
     [](const std::string& dir, int v) {
         return SaveWordList(dir, WordList::Memos, {"room", std::to_string(v)});
     }},
    {"settings", "pebbleCAL.ini",
     [](const std::string& dir, int v) {
         Profile p(dir + "/pebbleCAL.ini");
         BarSettings s;
         s.edge = EdgeFromCode(v % 4);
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
        // The folder's lock file stays once made; it holds nothing.
        for (const auto& e : std::filesystem::directory_iterator(dir_)) {
            if (e.path().filename() != ".pebblecal.lock") names.push_back(e.path().filename());
        }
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
        EXPECT_FALSE(WriteMonthFile(dir_, {}, March2005(), 31, HolidayCalendar{}));
    }
    EXPECT_EQ(ReadBytes(Path("200503.xml")), "<root><date value=");
    EXPECT_EQ(Entries(), std::vector<std::string>{"200503.xml"});
}

// A replaced file keeps its rights: a private file stays private.
TEST_F(SaveFaultTest, SavesKeepTheFileMode) {
    for (const Saver& saver : kSavers) {
        for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
            SCOPED_TRACE(std::string(saver.name) + " " + std::to_string(mode));
            ASSERT_TRUE(saver.save(dir_, 1));
            ASSERT_EQ(chmod(Path(saver.file).c_str(), mode), 0);
            ASSERT_TRUE(saver.save(dir_, 2));
            struct stat st {};
            ASSERT_EQ(stat(Path(saver.file).c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            std::filesystem::remove(Path(saver.file));
        }
    }
}

// A file the user made read-only, or one of another user that we may not
// write, is not replaced, even by root: the save names the file and fails.
TEST_F(SaveFaultTest, FilesWeMayNotWriteAreLeftAlone) {
    const bool root = geteuid() == 0;
    for (const Saver& saver : kSavers) {
        for (const bool otherOwner : {false, true}) {
            if (otherOwner && !root) continue;  // only root can give a file away here
            SCOPED_TRACE(std::string(saver.name) + (otherOwner ? ", other owner" : ", read-only"));
            ASSERT_TRUE(saver.save(dir_, 1));
            const std::string old = ReadBytes(Path(saver.file));
            if (otherOwner) {
                ASSERT_EQ(chown(Path(saver.file).c_str(), 65534, 65534), 0);
            }
            ASSERT_EQ(chmod(Path(saver.file).c_str(), otherOwner ? 0644 : 0444), 0);
            const SaveResult r = saver.save(dir_, 2);
            EXPECT_FALSE(r);
            EXPECT_NE(r.error.find(saver.file), std::string::npos) << r.error;
            EXPECT_EQ(ReadBytes(Path(saver.file)), old);
            EXPECT_EQ(Entries(), std::vector<std::string>{saver.file});
            std::filesystem::remove(Path(saver.file));
        }
    }
}

// A file reached through a link is saved in place of the link's target, and
// the link stays.
TEST_F(SaveFaultTest, SavesGoThroughALinkToItsTarget) {
    std::filesystem::create_directory(Path("real"));
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        ASSERT_TRUE(saver.save(dir_, 1));
        std::filesystem::rename(Path(saver.file), Path(std::string("real/") + saver.file));
        std::filesystem::create_symlink(std::string("real/") + saver.file, Path(saver.file));
        ASSERT_TRUE(saver.save(dir_, 2));
        EXPECT_TRUE(std::filesystem::is_symlink(Path(saver.file)));
        const std::string saved = ReadBytes(Path(std::string("real/") + saver.file));
        ASSERT_TRUE(saver.save(dir_, 1));
        EXPECT_NE(ReadBytes(Path(std::string("real/") + saver.file)), saved);
        EXPECT_EQ(ReadBytes(Path(saver.file)), ReadBytes(Path(std::string("real/") + saver.file)));
        std::filesystem::remove(Path(saver.file));
    }
}

// A FIFO or a device in a file's place is never opened for long or written:
// a read reports it unreadable at once, a save refuses it.
TEST_F(SaveFaultTest, SpecialFilesAreUnreadableAndNotReplaced) {
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        ASSERT_EQ(mkfifo(Path(saver.file).c_str(), 0600), 0);
        const FileRead fifo = ReadFile(Path(saver.file));
        EXPECT_EQ(fifo.status, ReadStatus::Unreadable);
        EXPECT_NE(fifo.error.find(saver.file), std::string::npos) << fifo.error;
        EXPECT_FALSE(saver.save(dir_, 1));
        struct stat st {};
        ASSERT_EQ(lstat(Path(saver.file).c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));
        std::filesystem::remove(Path(saver.file));
    }
    std::filesystem::create_symlink("/dev/zero", Path("200503.xml"));
    MonthSchedule m;
    EXPECT_EQ(ReadMonthFile(dir_, "200503", m, HolidayCalendar{}).state, MonthFileState::Unreadable);
    ASSERT_EQ(mkfifo(Path("scheduleListMemo.txt").c_str(), 0600), 0);
    EXPECT_TRUE(LoadWordList(dir_, WordList::Memos).empty());
}

// A month file we may not read is not an empty month: the read says so, and
// a save neither replaces nor moves it.
TEST_F(SaveFaultTest, AMonthFileWeMayNotReadIsNeverWrittenOver) {
    MonthSchedule m;
    m.GetOrCreate("20050305") = DayRecord{5, 6, "normal", "Saturday", {}, "kept"};
    ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), 31, HolidayCalendar{}));
    const std::string old = ReadBytes(Path("200503.xml"));
    MonthSchedule read;
    {
        test::ScopedFault armed(FsFault::ReadDenied, dir_);
        const MonthRead r = ReadMonthFile(dir_, "200503", read, HolidayCalendar{});
        EXPECT_EQ(r.state, MonthFileState::Unreadable);
        EXPECT_NE(MonthReadNotice(r, MonthFilePath(dir_, "200503")).find("200503.xml"), std::string::npos);
        read.GetOrCreate("20050321").memo = "edit";
        const SaveResult saved = WriteMonthFile(dir_, read, March2005(), 31, HolidayCalendar{});
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.error.find("200503.xml"), std::string::npos) << saved.error;
    }
    EXPECT_EQ(ReadBytes(Path("200503.xml")), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"200503.xml"});
    // Once it reads again, the edit joins what the file holds.
    ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), 31, HolidayCalendar{}));
    const DayRecord* kept = read.Find("20050305");
    const DayRecord* edit = read.Find("20050321");
    ASSERT_TRUE(kept && edit);
    EXPECT_EQ(kept->memo, "kept");
    EXPECT_EQ(edit->memo, "edit");
}

}  // namespace
}  // namespace pebble
