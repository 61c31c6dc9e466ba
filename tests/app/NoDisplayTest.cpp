// The game started for a window where there is no display says so and
// exits, instead of running unseen on a driver that draws nowhere.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TEST(NoDisplayTest, AWindowWithoutADisplaySaysSoAndExitsOne) {
    fs::path folder =
        fs::temp_directory_path() / ("kelvara-no-display-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // --frames keeps a game that ran anyway from running for long.
    std::string command = "cd '" + folder.string() +
                          "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
                          "SDL_AUDIODRIVER=dummy timeout 60 '" KELVARA_BINARY_DIR
                          "/src/kelvara' --frames 600 --data-dir data --cache-dir cache "
                          "> out.txt 2> errors.txt";
    int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::stringstream errors;
    errors << std::ifstream(folder / "errors.txt").rdbuf();
    EXPECT_NE(errors.str().find("there is no display to open a window on"), std::string::npos)
        << errors.str();
    EXPECT_EQ(errors.str().find("window renderer"), std::string::npos) << errors.str();
    EXPECT_FALSE(fs::exists(folder / "data")) << "it stopped before the store";
    fs::remove_all(folder);
}
