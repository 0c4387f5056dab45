/*
 * Checks SingleInstance, which keeps one lock per display in a lock directory. TryAcquire returns
 * nullptr while another holder has that display's lock, including a holder in the same process.
 * Destroying the handle, or the death of the holding process, frees the lock. When the directory
 * cannot be used, a handle still comes back, but it reports Held() false.
 */
#include "platform/single_instance/single_instance.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/scoped_dir.hpp"

namespace pebble {
namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    // Declared before dir_ so that it exists when dir_ takes its path; every test gets a fresh
    // directory.
    test::ScopedDir scratch_{"pebble-lock"};
    const std::string dir_ = scratch_.Path();
};

TEST_F(SingleInstanceTest, SecondLockOnTheSameDisplayIsRefusedUntilReleased) {
    auto first = SingleInstance::TryAcquire(dir_, ":0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Held());
    // Refused even though the first holder lives in this same process.
    EXPECT_EQ(SingleInstance::TryAcquire(dir_, ":0"), nullptr);
    // Another display maps to another file, so it does not conflict.
    EXPECT_NE(SingleInstance::TryAcquire(dir_, ":1"), nullptr);  // another desktop

    first.reset();
    auto again = SingleInstance::TryAcquire(dir_, ":0");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->Held());
}

TEST_F(SingleInstanceTest, LockOfAKilledProcessDoesNotBlock) {
    int ready[2];
    // The child writes one byte once it holds the lock, so the parent checks only after the lock
    // is taken.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = SingleInstance::TryAcquire(dir_, ":0");
        const char ok = held != nullptr && held->Held() ? 'y' : 'n';
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    // While the child is alive, its lock keeps this process out.
    EXPECT_EQ(SingleInstance::TryAcquire(dir_, ":0"), nullptr);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child got no chance to clean up, yet once it is reaped the lock is free again.
    auto next = SingleInstance::TryAcquire(dir_, ":0");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->Held());
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST_F(SingleInstanceTest, DisplayCannotLeadThePathElsewhere) {
    EXPECT_EQ(SingleInstance::LockFileName(":0.0"), "pebbleCAL.exe.:0.0.lock");
    // Each '/' becomes '_' and the dots stay, so "../../x/:1" gives "..._.._x_:1" and no separator
    // reaches the path. An empty display drops the middle part entirely.
    EXPECT_EQ(SingleInstance::LockFileName("../../x/:1"), "pebbleCAL.exe..._.._x_:1.lock");
    EXPECT_EQ(SingleInstance::LockFileName(""), "pebbleCAL.exe.lock");
}

// No X server answers on an empty display or a socket that does not exist:
// the lock file keeps one bar per display.
TEST_F(SingleInstanceTest, WithoutAnXServerTheLockFileDecides) {
    // With no X server to ask, TryAcquireDesktop decides through the lock file alone.
    for (const std::string display : {"", "unix:/nonexistent/socket"}) {
        auto first = SingleInstance::TryAcquireDesktop(display, dir_);
        ASSERT_NE(first, nullptr) << display;
        EXPECT_TRUE(first->Held());
        EXPECT_EQ(SingleInstance::TryAcquireDesktop(display, dir_), nullptr) << display;
    }
}

TEST_F(SingleInstanceTest, UnusableLockDirectoryStillStarts) {
    // The missing subdirectory yields an unguarded handle rather than nullptr, so the program
    // still starts.
    auto unguarded = SingleInstance::TryAcquire(dir_ + "/missing", ":0");
    ASSERT_NE(unguarded, nullptr);
    EXPECT_FALSE(unguarded->Held());
}

}  // namespace
}  // namespace pebble
