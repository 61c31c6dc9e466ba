// Two copies of the game on one data folder: the running one holds the
// folder's lock, and a second launch says so, naming the folder, and exits
// before it touches anything in it.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/DesktopPlatform.h"
#include "platform/host/FolderLock.h"
#include "platform/storage/UserDefault.h"
#include "support/GameProcessTest.h"

// POSIX leaves this declaration to the program. It is passed to posix_spawn so that the games
// started here inherit the test's environment, its video driver included.
extern char** environ;

namespace fs = std::filesystem;
using platform::FolderLock;
using platform::UserDefault;

namespace {

class SecondCopyTest : public testing_support::GameProcessTest {
  protected:
    SecondCopyTest() : GameProcessTest("kelvara-second-copy") {}

    void writeScript(const std::string& name, const std::string& text) {
        std::ofstream(path(name)) << text;
    }
    // Every file of the data folder with its size and time of change.
    std::set<std::string> dataFolderState() const {
        // Each file becomes one string of name, size and time, so a file added, removed, resized
        // or rewritten makes two snapshots differ. A set, because a directory is listed in no
        // fixed order. The folder has to exist, or the iterator throws.
        std::set<std::string> state;
        for (const auto& entry : fs::directory_iterator(folder_ / "data")) {
            state.insert(entry.path().filename().string() + " " +
                         std::to_string(entry.file_size()) + " " +
                         std::to_string(entry.last_write_time().time_since_epoch().count()));
        }
        return state;
    }
    // Ends in a slash because file names are appended to it directly.
    std::string dataFolder() const { return path("data") + "/"; }
};

}  // namespace

TEST_F(SecondCopyTest, ASecondLaunchSaysSoNamingTheFolderAndTouchesNothing) {
    fs::create_directories(dataFolder());
    {
        // The store is closed at the end of this block, before the snapshot, so whatever closing
        // does to the files is already counted in it.
        UserDefault store;
        ASSERT_TRUE(store.open(dataFolder() + UserDefault::kDefaultFileName));
        store.setIntegerForKey("TotaleCoin", 1234);
        store.flush();
    }
    writeScript("menu.txt", "until MainScreen 600\n");
    const std::set<std::string> before = dataFolderState();
    {
        // What the running game holds.
        FolderLock running;
        // Taken after the snapshot, so the comparison below also demands that the lock itself
        // leaves no trace in the folder.
        ASSERT_TRUE(running.take(dataFolder(), FolderLock::Wait::No));
        GameExit second = runGame("", "menu.txt");
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.errors.find(DesktopPlatform::secondCopyMessage(dataFolder())),
                  std::string::npos)
            << second.errors;
        EXPECT_EQ(dataFolderState(), before) << "the store was not touched";
        EXPECT_FALSE(fs::exists(folder_ / "cache")) << "nor was anything unpacked";
    }
    // The same launch now succeeds, which shows that it was the lock that stopped the one before.
    EXPECT_EQ(runGame("", "menu.txt").status, 0) << "the lock went with its holder";
}

TEST_F(SecondCopyTest, TheRunningGameHoldsItsDataFolderUntilItEnds) {
    // Far more frames than the test needs, so that the first game is still running when the second
    // starts; it ends only by the kill below.
    writeScript("long.txt", "until MainScreen 600\nframes 1000000\n");
    const std::string executable = std::string(KELVARA_BINARY_DIR) + "/src/kelvara";
    std::vector<std::string> words{executable,    "--headless",  "--data-dir", path("data"),
                                   "--cache-dir", path("cache"), "--script",   path("long.txt")};
    // These pointers lead into the strings of words, which must stay unchanged until the spawn.
    // The closing null marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Descriptor 2 is the child's standard error, sent to a file of its own.
    posix_spawn_file_actions_addopen(&files, 2, path("first.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t first = -1;
    ASSERT_EQ(posix_spawn(&first, executable.c_str(), &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    // True only when the lock is refused because someone else has it, not when taking it fails for
    // another reason. A lock the probe does get is given back as the lambda returns.
    auto heldByAnother = [&] {
        FolderLock probe;
        return !probe.take(dataFolder(), FolderLock::Wait::No) && probe.heldElsewhere();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!heldByAnother()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the first game never locked";
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    GameExit second = runGame("", "long.txt");
    EXPECT_EQ(second.status, 1);
    EXPECT_NE(second.errors.find("already running on the data folder"), std::string::npos);

    // SIGKILL cannot be caught, so no clean-up of the game's own runs and the lock has to go with
    // the process. The waitpid makes sure that it is gone before the probe.
    kill(first, SIGKILL);
    int status = 0;
    waitpid(first, &status, 0);
    EXPECT_FALSE(heldByAnother()) << "a killed game holds nothing";
}

// Started by hand for a window, the second copy shows why in a window of its
// own until the player closes it, and still exits 1 without touching the store.
TEST_F(SecondCopyTest, ASecondLaunchForAWindowShowsTheMessageInOne) {
    fs::create_directories(dataFolder());
    const std::set<std::string> before = dataFolderState();
    FolderLock running;
    ASSERT_TRUE(running.take(dataFolder(), FolderLock::Wait::No));
    const std::string executable = std::string(KELVARA_BINARY_DIR) + "/src/kelvara";
    // No --headless and no --script here, which makes it a launch for a window.
    std::vector<std::string> words{executable, "--data-dir", path("data"), "--cache-dir",
                                   path("cache")};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, path("second.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t second = -1;
    // The test's video driver (dummy) stands for a display.
    ASSERT_EQ(posix_spawn(&second, executable.c_str(), &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);

    const std::string shown =
        "alert \"Kelvara\": " + DesktopPlatform::secondCopyMessage(dataFolder());
    // Reads the whole file anew on each call, since the child is still writing to it.
    auto errors = [&] {
        std::stringstream text;
        text << std::ifstream(path("second.txt")).rdbuf();
        return text.str();
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (errors().find(shown) == std::string::npos) {
        int status = 0;
        // With WNOHANG, waitpid returns 0 while the child runs and its pid once it has ended, so 0
        // means alive.
        ASSERT_EQ(waitpid(second, &status, WNOHANG), 0) << "it ended without the alert:\n"
                                                        << errors();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << errors();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The message is written before the wait for the player, so a game that did not wait gets time
    // to end and be noticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    EXPECT_EQ(waitpid(second, &status, WNOHANG), 0) << "the alert waits for the player";
    // Stands for the player closing the window. The game has to turn the signal into an ordinary
    // exit with status 1; dying of it would fail WIFEXITED.
    kill(second, SIGTERM);
    waitpid(second, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(dataFolderState(), before) << "the store was not touched";
    EXPECT_FALSE(fs::exists(folder_ / "cache")) << "nor was anything unpacked";
}
