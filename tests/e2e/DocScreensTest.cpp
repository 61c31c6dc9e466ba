// The README's pictures of the screens around the run (docs/screens/) are
// what the game draws: the command that draws them, run again, gives the
// committed pictures back. To the eye they must be the same: each channel's
// mean difference at most half a step of 255, and at most one pixel in ten
// thousand more than 16 steps off in a channel (a changed digit or a moved
// picture is hundreds of them).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "support/GameProcessTest.h"

namespace {

namespace fs = std::filesystem;

constexpr double kMostMeanDifference = 0.5;
constexpr int kVisibleStep = 16;
constexpr double kMostShareOff = 1e-4;

SDL_Surface* loadRgba(const fs::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

struct Difference {
    double mean[3] = {0, 0, 0};
    double shareOff = 0;  // of the pixels more than kVisibleStep off
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    long long sums[3] = {0, 0, 0}, off = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x, p += 4, q += 4) {
            bool visible = false;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(int(p[c]) - int(q[c]));
                sums[c] += d;
                visible = visible || d > kVisibleStep;
            }
            off += visible;
        }
    }
    Difference result;
    double pixels = double(a->w) * a->h;
    for (int c = 0; c < 3; ++c) result.mean[c] = double(sums[c]) / pixels;
    result.shareOff = double(off) / pixels;
    return result;
}

// The pictures a script takes, by its screenshot lines.
std::set<std::string> screenshotsOf(const fs::path& script) {
    std::set<std::string> names;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string command, name;
        if (words >> command >> name && command == "screenshot") names.insert(name);
    }
    return names;
}

class DocScreensTest : public testing_support::GameProcessTest,
                       public ::testing::WithParamInterface<const char*> {
  protected:
    DocScreensTest() : GameProcessTest("kelvara-doc-screens") {}
};

TEST_P(DocScreensTest, DrawingThemAgainGivesTheCommittedPictures) {
    const std::string size = GetParam();
    const fs::path screens = fs::path(KELVARA_SOURCE_DIR) / "docs" / "screens";
    // Appended, not added up: GCC 12's optimiser warns falsely (-Wrestrict)
    // on a chain of + that starts with a literal.
    std::string command = "'";
    command.append((screens / "render.sh").string())
        .append("' '" KELVARA_BINARY_DIR "/src/kelvara' ")
        .append(size)
        .append(" '")
        .append(path("drawn"))
        .append("' 2>'")
        .append(path("render.txt"))
        .append("'");
    int raw = std::system(command.c_str());
    std::ifstream log(path("render.txt"));
    std::stringstream text;
    text << log.rdbuf();
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << text.str();

    std::set<std::string> taken = screenshotsOf(screens / ("render-" + size + ".txt"));
    std::set<std::string> committed;
    for (const auto& entry : fs::directory_iterator(screens / size))
        committed.insert(entry.path().filename().string());
    EXPECT_EQ(committed, taken) << "every committed picture is one the script takes";

    for (const std::string& name : taken) {
        SCOPED_TRACE(size + "/" + name);
        SDL_Surface* drawn = loadRgba(fs::path(path("drawn")) / name);
        SDL_Surface* before = loadRgba(screens / size / name);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(before, nullptr);
        ASSERT_EQ(drawn->w, before->w);
        ASSERT_EQ(drawn->h, before->h);
        Difference difference = compare(drawn, before);
        for (double mean : difference.mean) EXPECT_LE(mean, kMostMeanDifference);
        EXPECT_LE(difference.shareOff, kMostShareOff) << "pixels visibly off";
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(before);
    }
}

INSTANTIATE_TEST_SUITE_P(TabletAndPhone, DocScreensTest, ::testing::Values("768x1024", "1080x1920"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
