// One holder at a time per folder: a second taker is refused or waits, and
// the lock goes with its holder, also a killed one.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TempFolder.h"
#include "platform/host/FolderLock.h"

namespace fs = std::filesystem;
using platform::FolderLock;

// The inner scope is the point of this test: its end destroys the first lock, and that alone must
// free the folder, as no release is called. The folder does not exist beforehand, so take has to
// create it.
TEST(FolderLockTest, OneHolderAtATimeAndTheLockGoesWithIt) {
    TempFolder temp;
    const std::string folder = (temp.path() / "data").string();
    {
        FolderLock first;
        ASSERT_TRUE(first.take(folder, FolderLock::Wait::No)) << first.error();
        EXPECT_TRUE(fs::is_directory(folder)) << "made when missing";
        FolderLock second;
        EXPECT_FALSE(second.take(folder, FolderLock::Wait::No));
        // Sets this refusal apart from other failures: take returns false for both, and only
        // heldElsewhere tells them apart.
        EXPECT_TRUE(second.heldElsewhere());
        EXPECT_NE(second.error().find(folder), std::string::npos) << second.error();
    }
    FolderLock again;
    EXPECT_TRUE(again.take(folder, FolderLock::Wait::No)) << "let go with its holder";
}

TEST(FolderLockTest, AKilledHolderLetsGoAndAWaitingTakerGetsTheLock) {
    TempFolder temp;
    const std::string folder = temp.path().string();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    // The child takes the lock after the fork, so the child itself is its holder. It leaves
    // through _exit, which skips the test framework's exit handlers copied from the parent.
    if (holder == 0) {
        FolderLock lock;
        char held = lock.take(folder, FolderLock::Wait::No) ? 1 : 0;
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char held = 0;
    // This read blocks until the child has tried the lock, so the refusal below cannot run too
    // early.
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 1);
    FolderLock refused;
    EXPECT_FALSE(refused.take(folder, FolderLock::Wait::No));
    EXPECT_TRUE(refused.heldElsewhere());

    // SIGKILL cannot be caught, so the child's FolderLock destructor never runs and the lock must
    // fall with the process. The delay gives take time to start waiting.
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        kill(holder, SIGKILL);
    });
    FolderLock waiting;
    EXPECT_TRUE(waiting.take(folder, FolderLock::Wait::UntilFree));
    killer.join();
    // Besides reaping the child, the status proves it died by the signal and did not exit by
    // itself.
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    close(ready[0]);
    close(ready[1]);
}

TEST(FolderLockTest, AFileWhereTheFolderShouldBeIsRefusedWithItsReason) {
    TempFolder temp;
    const fs::path file = temp.path() / "data";
    std::ofstream(file) << "not a folder";
    FolderLock lock;
    EXPECT_FALSE(lock.take(file.string(), FolderLock::Wait::No));
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_NE(lock.error().find(file.string()), std::string::npos) << lock.error();
    EXPECT_TRUE(fs::is_regular_file(file)) << "left as it was";
}
