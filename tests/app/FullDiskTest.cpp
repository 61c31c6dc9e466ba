// What the game writes for its scripts and tests, written to a full disk
// (/dev/full): the script line or the run fails, with the file's name,
// instead of ending with status 0.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/GameProcessTest.h"

namespace {

class FullDiskTest : public testing_support::GameProcessTest {
  protected:
    FullDiskTest() : GameProcessTest("kelvara-full-disk") {}
};

}  // namespace

TEST_F(FullDiskTest, AnOutputThatDoesNotReachTheDiskFailsTheRun) {
    struct Case {
        const char* name;
        std::string arguments;
        std::string script;
        std::string said;
    } cases[] = {
        {"a screenshot", "", "frames 2\nscreenshot /dev/full\n",
         "script line 2: cannot write the screenshot /dev/full"},
        {"a scene dump", "", "frames 2\ndump-scene /dev/full\n",
         "script line 2: cannot write /dev/full"},
        {"a store dump", "", "frames 2\ndump-store /dev/full\n",
         "script line 2: cannot write /dev/full"},
        {"the journal", "", "journal /dev/full\nframes 2\n", "cannot write the journal /dev/full"},
        {"the flush log", "--flush-log /dev/full", "frames 2\n",
         "cannot write the flush log /dev/full"},
        {"the recording", "--record /dev/full", "frames 2\n",
         "cannot write the recording /dev/full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store: its first-run seeding commits, into the flush log too.
        std::filesystem::remove_all(path("data"));
        std::ofstream(path("script.txt"), std::ios::trunc) << c.script;
        GameExit game = runGame(c.arguments, "script.txt");
        // A recording is written from the start: the start fails (1).
        EXPECT_NE(game.status, 0);
        EXPECT_NE(game.errors.find(c.said), std::string::npos) << game.errors;
    }
    std::ofstream(path("script.txt"), std::ios::trunc) << "frames 2\nscreenshot shot.png\n";
    EXPECT_EQ(runGame("", "script.txt").status, 0) << "the same lines on a disk with room";
}
