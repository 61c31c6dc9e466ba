// A store that cannot be written is said at start: the game refuses to start
// with the message of a store that cannot be opened, instead of playing on
// while every flush fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/UserDefault.h"
#include "support/GameProcessTest.h"

namespace fs = std::filesystem;
using platform::UserDefault;

namespace {

class UnwritableStoreTest : public testing_support::GameProcessTest {
  protected:
    UnwritableStoreTest() : GameProcessTest("kelvara-unwritable-store") {}
};

}  // namespace

TEST_F(UnwritableStoreTest, AFolderWhereTheStoresIndexGoesStopsTheStart) {
    const std::string store = path("data") + "/" + UserDefault::kDefaultFileName;
    fs::create_directories(store + "-shm");
    std::ofstream(path("menu.txt")) << "until MainScreen 600\n";
    GameExit game = runGame("", "menu.txt");
    EXPECT_EQ(game.status, 1);
    EXPECT_NE(game.errors.find("cannot open the progress store at " + store), std::string::npos)
        << game.errors;
}
