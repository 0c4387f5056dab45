// A process saves one file in a loop, each save a new version, and is killed
// with SIGKILL at a random moment; a few hundred times per file. Afterwards
// the file must read and hold exactly the bytes of the last version saved.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "core/data/color_file.hpp"
#include "core/data/month_file.hpp"
#include "core/data/profile.hpp"
#include "core/text/number.hpp"
#include "support/data_fixture.hpp"
#include "support/dates.hpp"

namespace pebble {
namespace {

namespace fs = std::filesystem;

constexpr int kKills = 300;
constexpr int kMaxSteps = 100000;

// One kind of file: its name, the save of step k into a folder, and the
// step whose save the file in a folder shows (-1 when it does not read).
struct Subject {
    const char* file;
    std::function<void(const std::string& folder, int step)> save;
    std::function<int(const std::string& folder)> lastStep;
};

// The number after a prefix, -1 when the text does not start with it.
int NumberAfter(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix ? LeadingInt(text.substr(prefix.size())) : -1;
}

YearMonth March2005() { return Ym(2005, 3); }

// Sizes vary from step to step, so a torn file could not pass for another.
const Subject kMonth{
    "200503.xml",
    [](const std::string& folder, int k) {
        MonthSchedule m;
        DayRecord& day = m.GetOrCreate("20050321");
        day.value = 21;
        day.memo = "version " + std::to_string(k) + "\r\n" + std::string(static_cast<std::size_t>(k % 7) * 600, 'x');
        for (int i = 0; i < k % 5; ++i)
            day.timeSchedules.push_back({"10:00", "11:00", "a", "m", true, std::chrono::minutes{i}});
        (void)WriteMonthFile(folder, m, March2005(), HolidayCalendar{});
    },
    [](const std::string& folder) {
        MonthSchedule m;
        const DayRecord* day = ReadMonthFile(folder, "200503", m, HolidayCalendar{}) ? m.Find("20050321") : nullptr;
        return day ? NumberAfter(day->memo, "version ") : -1;
    },
};

const Subject kColors{
    "configColor.xml",
    [](const std::string& folder, int k) {
        ColorTable t;
        t.SetBuiltIns();
        for (int i = 0; i < k % 40; ++i) t.fontColors["user " + std::to_string(i)] = Rgb(i, k, 7);
        t.buttonColors["version"] = static_cast<ColorRef>(k);
        (void)WriteColorFile(t, folder + "/configColor.xml");
    },
    [](const std::string& folder) {
        ColorTable t;
        if (!ReadColorFile(t, folder + "/configColor.xml")) return -1;
        const auto v = t.Find(ColorGroup::Button, "version");
        return v ? static_cast<int>(*v) : -1;
    },
};

// Step k writes one of the four keys with the value k, so the largest value
// in the file names the last completed step.
const Subject kSettings{
    "pebbleCAL.ini",
    [](const std::string& folder, int k) {
        Profile p(folder + "/pebbleCAL.ini");
        switch (k % 4) {
        case 0: (void)p.WriteInt({.section = "WINDOW", .key = "position"}, k); break;
        case 1: (void)p.WriteInt({.section = "WINDOW", .key = "hide"}, k); break;
        case 2: (void)p.WriteInt({.section = "SOUND", .key = "sound"}, k); break;
        default:
            (void)p.WriteString({.section = "SOUND", .key = "fileName"}, "/sounds/" + std::to_string(k) + ".wav");
            break;
        }
    },
    [](const std::string& folder) {
        const Profile p(folder + "/pebbleCAL.ini");
        if (!fs::exists(p.Path())) return -1;
        return std::max({p.GetInt({.section = "WINDOW", .key = "position"}, -1),
                         p.GetInt({.section = "WINDOW", .key = "hide"}, -1),
                         p.GetInt({.section = "SOUND", .key = "sound"}, -1),
                         NumberAfter(p.GetString({.section = "SOUND", .key = "fileName"}, ""), "/sounds/")});
    },
};

class KillTest : public ::testing::Test {
protected:
    // On a memory file system when there is one: a kill does not depend on
    // the disk, and saves there are quick, so a few hundred kills stay short.
    void SetUp() override {
        ref_ = dir_ + "/reference";
        work_ = dir_ + "/work";
        fs::create_directory(ref_);
        fs::create_directory(work_);
    }

    // The file's bytes after steps 0..k, saved in order in the reference folder.
    const std::string& StateAfter(const Subject& s, int k) {
        while (static_cast<int>(states_.size()) <= k) {
            s.save(ref_, static_cast<int>(states_.size()));
            states_.push_back(test::ReadBytes(ref_ + "/" + s.file));
        }
        return states_[static_cast<std::size_t>(k)];
    }

    // Starts a saver on a fresh folder and kills it at a random moment after
    // its first completed save.
    void SaveAndKill(const Subject& s, int maxDelayUs) {
        fs::remove_all(work_);
        fs::create_directory(work_);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            for (int k = 0; k < kMaxSteps; ++k) {
                s.save(work_, k);
                if (k == 0 && write(ready[1], "r", 1) != 1) _exit(1);
            }
            _exit(0);
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<useconds_t>(0, static_cast<useconds_t>(maxDelayUs))(rng_));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
    }

    // Kills savers of one file again and again; every time the file holds
    // exactly what one completed save wrote.
    void Run(const Subject& s) {
        // Delays up to a few saves long, so kills land anywhere in a save.
        const auto t0 = std::chrono::steady_clock::now();
        for (int k = 0; k < 20; ++k) StateAfter(s, k);
        const auto perSave =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0).count() / 20;
        const int maxDelayUs = static_cast<int>(std::clamp<long long>(perSave * 4, 200, 50000));

        for (int run = 0; run < kKills; ++run) {
            SaveAndKill(s, maxDelayUs);
            const int last = s.lastStep(work_);
            ASSERT_GE(last, 0) << "run " << run << ": the file does not read";
            ASSERT_EQ(test::ReadBytes(work_ + "/" + s.file), StateAfter(s, last)) << "run " << run;
            for (const auto& e : fs::directory_iterator(work_)) {
                const std::string name = e.path().filename();
                ASSERT_TRUE(name == s.file || name == ".pebblecal.lock" ||
                            name.rfind(std::string(s.file) + ".tmp-", 0) == 0)
                    << name;
            }
        }
    }

    test::ScopedDir scratch_{"pebble-kill", access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp"};
    const std::string dir_ = scratch_.Path();
    std::string ref_;
    std::string work_;
    std::vector<std::string> states_;
    std::mt19937 rng_{20050321};
};

TEST_F(KillTest, MonthFileIsAlwaysOneSavedVersion) { Run(kMonth); }
TEST_F(KillTest, ColorFileIsAlwaysOneSavedVersion) { Run(kColors); }
TEST_F(KillTest, SettingsFileIsAlwaysOneSavedVersion) { Run(kSettings); }

}  // namespace
}  // namespace pebble
