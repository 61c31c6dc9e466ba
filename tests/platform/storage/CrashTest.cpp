/*
 * Forks a writer that flushes a rising counter into one store file, kills it with SIGKILL after 1
 * to 80 ms and checks what the next open finds. The child reports a counter down a pipe only after
 * its flush returned, which gives the parent a lower bound. Each round goes on from the value the
 * last one left, so that bound holds across rounds.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "StoreTestFolder.h"
#include "platform/storage/UserDefault.h"

using platform::UserDefault;

namespace {

// Flushes an ever-growing counter with two values derived from it, and after
// each flush that returned reports the counter down the pipe. Never returns.
[[noreturn]] void writeUntilKilled(const std::string& path, int reportFd) {
    UserDefault store;
    store.open(path);
    int counter = store.getIntegerForKey("counter");
    while (true) {
        ++counter;
        store.setIntegerForKey("counter", counter);
        store.setStringForKey("counterText", std::to_string(counter));
        store.setFloatForKey("halfCounter", static_cast<float>(counter) / 2.0f);
        if (store.flush() && write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(1);
    }
}

// Gives 0 when nothing was reported. The loop ends at end of file, which needs the child dead and
// the parent's own write end closed; otherwise read would wait.
int highestReported(int readFd) {
    int highest = 0;
    int value = 0;
    while (read(readFd, &value, sizeof value) == sizeof value) highest = std::max(highest, value);
    return highest;
}

}  // namespace

class CrashTest : public StoreTestFolder {};

// A process killed at any moment, also inside a commit or a checkpoint,
// leaves every flush that returned, and each flush whole.
TEST_F(CrashTest, KilledWriterLeavesEveryReturnedFlush) {
    const std::string path = pathOf(UserDefault::kDefaultFileName);
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> lifetimeMs(1, 80);
    int reported = 0;

    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        // Stores of earlier rounds are closed by now, so no SQLite connection crosses the fork.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            writeUntilKilled(path, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(lifetimeMs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ran until it was killed";
        reported = std::max(reported, highestReported(pipeFds[0]));
        close(pipeFds[0]);

        UserDefault store;
        ASSERT_TRUE(store.open(path));
        const int counter = store.getIntegerForKey("counter");
        // A kill can fall between a commit and its report: with 41 reported and 42 committed, the
        // store holds 42.
        EXPECT_GE(counter, reported);
        EXPECT_EQ(store.getStringForKey("counterText"), counter > 0 ? std::to_string(counter) : "");
        EXPECT_EQ(store.getFloatForKey("halfCounter"), static_cast<float>(counter) / 2.0f);
    }
    EXPECT_GT(reported, 0) << "some flushes returned before a kill";
    EXPECT_EQ(countLogLines("moved it to"), 0) << "no kill damaged the file";
}
