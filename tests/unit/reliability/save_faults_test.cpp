// Every save of the user's files under a failing file system: the save
// reports the failure with the file and the cause, the old file keeps its
// bytes, and no temporary file is left behind.
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/settings.hpp"
#include "core/data/word_list.hpp"
#include "reliability/fault_injection.hpp"
#include "support/data_fixture.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

using test::FsFault;
using test::ReadBytes;

YearMonth March2005() { return Ym(2005, 3); }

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
         return WriteMonthFile(dir, m, March2005(), HolidayCalendar{});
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

// A month file that does not parse is never saved over, on a read-only
// folder neither.
TEST_F(SaveFaultTest, UnreadableMonthFileStaysPutOnAReadOnlyFolder) {
    test::WriteBytes(Path("200503.xml"), "<root><date value=");
    {
        test::ScopedFault armed(FsFault::ReadOnlyFs, dir_);
        EXPECT_FALSE(WriteMonthFile(dir_, {}, March2005(), HolidayCalendar{}));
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

// `body` run in a child process as another user (numeric ids, no account
// needed): true when it returned true.
bool AsUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups, const std::function<bool()>& body) {
    const pid_t child = fork();
    if (child == 0) {
        const bool switched = setgroups(groups.size(), groups.data()) == 0 && setgid(gid) == 0 && setuid(uid) == 0;
        _exit(switched && body() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

constexpr uid_t kUser = 60001;
constexpr uid_t kOther = 60002;
constexpr gid_t kGroupX = 60003;

// A save by another user keeps the file's owner and group, or is refused
// with the file and the reason; a lock file that user may not open is
// replaced where the folder lets them, else the save is refused.
TEST_F(SaveFaultTest, AnotherUsersSaveKeepsOwnerAndGroupAndNeverGoesUnlocked) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
    const auto ownerOf = [this](const char* file) {
        struct stat st {};
        stat(Path(file).c_str(), &st);
        return std::pair<uid_t, gid_t>{st.st_uid, st.st_gid};
    };
    for (const Saver& saver : kSavers) {
        SCOPED_TRACE(saver.name);
        struct Case {
            const char* what;
            uid_t owner;
            gid_t group;
            mode_t mode;
            std::vector<gid_t> userGroups;
            bool saved;
        } cases[] = {
            {"another user's 0666 file", kOther, kOther, 0666, {}, false},
            {"a 0640 file of a group the user is not in", kUser, kGroupX, 0640, {}, false},
            {"a 0640 file of the user's group X", kUser, kGroupX, 0640, {kGroupX}, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            ASSERT_EQ(chown(dir_.c_str(), kUser, kUser), 0);
            ASSERT_TRUE(saver.save(dir_, 1));  // as root: the lock file is root's
            const std::string old = ReadBytes(Path(saver.file));
            ASSERT_EQ(chown(Path(saver.file).c_str(), c.owner, c.group), 0);
            ASSERT_EQ(chmod(Path(saver.file).c_str(), c.mode), 0);
            const bool saved = AsUser(kUser, kUser, c.userGroups, [&] { return bool(saver.save(dir_, 2)); });
            EXPECT_EQ(saved, c.saved);
            EXPECT_EQ(ownerOf(saver.file), (std::pair<uid_t, gid_t>{c.owner, c.group}));
            if (!c.saved) {
                EXPECT_EQ(ReadBytes(Path(saver.file)), old);
            }
            EXPECT_EQ(Entries(), std::vector<std::string>{saver.file});
            std::filesystem::remove(Path(saver.file));
        }
    }
    // A root-owned lock in a sticky folder the user may write but not
    // clear: no save without the lock.
    ASSERT_EQ(chown(dir_.c_str(), 0, 0), 0);
    ASSERT_EQ(chmod(dir_.c_str(), 01777), 0);
    std::filesystem::remove(Path(".pebblecal.lock"));
    ASSERT_TRUE(kSavers[0].save(dir_, 1));
    const std::string old = ReadBytes(Path(kSavers[0].file));
    ASSERT_EQ(chmod(Path(kSavers[0].file).c_str(), 0666), 0);
    EXPECT_TRUE(AsUser(kUser, kUser, {}, [&] {
        const SaveResult r = kSavers[0].save(dir_, 2);
        return !r && r.error.find(".pebblecal.lock") != std::string::npos;
    }));
    EXPECT_EQ(ReadBytes(Path(kSavers[0].file)), old);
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
    ASSERT_TRUE(WriteMonthFile(dir_, m, March2005(), HolidayCalendar{}));
    const std::string old = ReadBytes(Path("200503.xml"));
    MonthSchedule read;
    {
        test::ScopedFault armed(FsFault::ReadDenied, dir_);
        const MonthRead r = ReadMonthFile(dir_, "200503", read, HolidayCalendar{});
        EXPECT_EQ(r.state, MonthFileState::Unreadable);
        EXPECT_NE(MonthReadNotice(r, MonthFilePath(dir_, "200503")).find("200503.xml"), std::string::npos);
        read.GetOrCreate("20050321").memo = "edit";
        const SaveResult saved = WriteMonthFile(dir_, read, March2005(), HolidayCalendar{});
        EXPECT_FALSE(saved);
        EXPECT_NE(saved.error.find("200503.xml"), std::string::npos) << saved.error;
    }
    EXPECT_EQ(ReadBytes(Path("200503.xml")), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"200503.xml"});
    // Once it reads again, the edit joins what the file holds.
    ASSERT_TRUE(WriteMonthFile(dir_, read, March2005(), HolidayCalendar{}));
    const DayRecord* kept = read.Find("20050305");
    const DayRecord* edit = read.Find("20050321");
    ASSERT_TRUE(kept && edit);
    EXPECT_EQ(kept->memo, "kept");
    EXPECT_EQ(edit->memo, "edit");
}

}  // namespace
}  // namespace pebble
