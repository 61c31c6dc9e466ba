// The game in a real window under Xvfb: a scripted session's window shots
// must show what the offscreen target draws for the same frames.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const char* kShots[] = {"menu.png",  "popup.png", "run.png",
                        "pause.png", "hit.png",   "game-over.png"};

int runIn(const fs::path& folder, const std::string& prefix, const std::string& options) {
    fs::create_directories(folder);
    std::string command = "cd '" + folder.string() + "' && SDL_AUDIODRIVER=dummy " + prefix + " '" +
                          KELVARA_BINARY_DIR + "/src/kelvara' " + options +
                          " --data-dir data --cache-dir cache --seed 5 --clock 1798000000"
                          " --ads none --script '" KELVARA_SOURCE_DIR
                          "/tests/window/session.txt' > log.txt 2>&1";
    int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Mean absolute difference per channel, 0..255.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* x = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    double total = 0;
    for (int row = 0; row < x->h; ++row) {
        auto* p = static_cast<const uint8_t*>(x->pixels) + row * x->pitch;
        auto* q = static_cast<const uint8_t*>(y->pixels) + row * y->pitch;
        for (int i = 0; i < x->w * 4; i += 4) {
            for (int c = 0; c < 3; ++c) total += std::abs(int(p[i + c]) - int(q[i + c]));
        }
    }
    double mean = total / (3.0 * x->w * x->h);
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return mean;
}

}  // namespace

TEST(WindowTest, WindowShotsMatchTheOffscreenFrames) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path root = fs::temp_directory_path() / ("kelvara-window-" + std::to_string(::getpid()));
    fs::remove_all(root);
    ASSERT_EQ(runIn(root / "offscreen", "", "--headless"), 0);
    // Under Xvfb the only GL is Mesa's CPU rasteriser: the window picks the
    // software renderer; GL is asked for by name.
    for (const char* renderer : {"best", "gpu"}) {
        SCOPED_TRACE(renderer);
        fs::path folder = root / renderer;
        // The display's own libraries (D-Bus, the GL driver) keep allocations
        // for the life of the process, which LeakSanitizer would report; the
        // same session is leak-checked offscreen above.
        // The tests' own video driver (dummy) must not reach the window.
        ASSERT_EQ(runIn(folder,
                        "env -u SDL_VIDEODRIVER "
                        "ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" xvfb-run -a -s "
                        "'-screen 0 1024x1280x24'",
                        std::string("--renderer ") + renderer),
                  0);
        for (const char* shot : kShots) {
            SCOPED_TRACE(shot);
            SDL_Surface* offscreen = IMG_Load((root / "offscreen" / shot).c_str());
            SDL_Surface* window = IMG_Load((folder / shot).c_str());
            ASSERT_NE(offscreen, nullptr);
            ASSERT_NE(window, nullptr) << "no window shot";
            ASSERT_EQ(window->w, offscreen->w);
            ASSERT_EQ(window->h, offscreen->h);
            // GL smooths pictures where the software renderer takes the
            // nearest pixel; a different frame or layout differs by far more.
            double difference = meanDifference(window, offscreen);
            RecordProperty(std::string(renderer) + "-" + shot, std::to_string(difference));
            EXPECT_LT(difference, 6.0);
            SDL_FreeSurface(offscreen);
            SDL_FreeSurface(window);
        }
    }
    fs::remove_all(root);
}

// A frame taller than the display opens in a window fitted to it (a
// 1024 x 1280 screen: 1232 pixels high with room for a title bar), not
// one whose top, and the HUD with it, is off the screen; --zoom still says
// exactly how large.
TEST(WindowTest, AWindowIsFittedToTheDisplayUnlessAZoomIsGiven) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path root =
        fs::temp_directory_path() / ("kelvara-window-fit-" + std::to_string(::getpid()));
    fs::remove_all(root);
    struct Case {
        const char* options;
        const char* line;
    } cases[] = {
        {"--window 1080x1920", "window 693x1232 for a 1080x1920 frame (scale 0.642, fitted"},
        {"--window 768x1024", "window 768x1024 for a 768x1024 frame (scale 1.000, fitted"},
        {"--window 1080x1920 --zoom 0.25", "window 270x480 for a 1080x1920 frame (scale 0.250)"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        fs::path folder = root / std::to_string(index++);
        fs::create_directories(folder);
        std::string command =
            "cd '" + folder.string() +
            "' && SDL_AUDIODRIVER=dummy ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" "
            "xvfb-run -a -s '-screen 0 1024x1280x24' env -u SDL_VIDEODRIVER '" +
            std::string(KELVARA_BINARY_DIR) + "/src/kelvara' " + c.options +
            " --frames 5 --data-dir data --cache-dir cache > log.txt 2>&1";
        int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw));
        std::ifstream log(folder / "log.txt");
        std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_EQ(WEXITSTATUS(raw), 0) << text;
        EXPECT_NE(text.find(c.line), std::string::npos) << text;
    }
    fs::remove_all(root);
}
