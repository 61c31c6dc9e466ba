// The frames the game draws now against pictures of the same frames drawn
// by SDL's software renderer, which the pixman one replaced (frames/; drawn
// again in a window with `--renderer sdl-software` and the same script): the
// main menu, a run after the playfield has turned and the pause screen over
// it, on a tablet and on a phone. To the eye they must be the same: a mean
// difference of at most 2 of 255 in each channel.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/GameProcessTest.h"

namespace {

constexpr double kMostMeanDifference = 2.0;

struct ChannelDifference {
    double mean[3] = {0, 0, 0};
    // The share of pixels that differ by more than a quarter in a channel:
    // a shifted or missing picture, which a mean over the frame hides.
    double farOff = 0;
};

SDL_Surface* loadRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

ChannelDifference compare(SDL_Surface* a, SDL_Surface* b) {
    ChannelDifference result;
    long long sums[3] = {0, 0, 0}, far = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* p = static_cast<const uint8_t*>(a->pixels) + y * a->pitch;
        const auto* q = static_cast<const uint8_t*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w; ++x, p += 4, q += 4) {
            bool off = false;
            for (int c = 0; c < 3; ++c) {
                int d = std::abs(int(p[c]) - int(q[c]));
                sums[c] += d;
                off = off || d > 64;
            }
            far += off;
        }
    }
    double pixels = double(a->w) * a->h;
    for (int c = 0; c < 3; ++c) result.mean[c] = double(sums[c]) / pixels;
    result.farOff = double(far) / pixels;
    return result;
}

class FramePixelsTest : public testing_support::GameProcessTest,
                        public ::testing::WithParamInterface<const char*> {
  protected:
    FramePixelsTest() : GameProcessTest("kelvara-frames") {}
};

TEST_P(FramePixelsTest, FramesLookAsTheyDidWithSdlsRenderer) {
    const std::string size = GetParam();
    const std::string frames = std::string(KELVARA_SOURCE_DIR) + "/tests/e2e/frames/";
    GameExit exit = runGame("--autoplay --window " + size + " --seed 7 --clock 1798000000",
                            frames + "frames-" + size + ".txt");
    ASSERT_EQ(exit.status, 0) << exit.errors;
    for (const char* name : {"menu.png", "run-rotated.png", "pause.png"}) {
        SCOPED_TRACE(size + "/" + name);
        SDL_Surface* drawn = loadRgba(path(name));
        SDL_Surface* before = loadRgba(frames + size + "/" + name);
        ASSERT_NE(drawn, nullptr);
        ASSERT_NE(before, nullptr);
        ASSERT_EQ(drawn->w, before->w);
        ASSERT_EQ(drawn->h, before->h);
        ChannelDifference difference = compare(drawn, before);
        for (double mean : difference.mean) EXPECT_LE(mean, kMostMeanDifference);
        EXPECT_LE(difference.farOff, 0.02) << "pixels far off";
        SDL_FreeSurface(drawn);
        SDL_FreeSurface(before);
    }
}

INSTANTIATE_TEST_SUITE_P(TabletAndPhone, FramePixelsTest,
                         ::testing::Values("768x1024", "1080x1920"),
                         [](const auto& info) { return std::string(info.param).substr(0, 4); });

}  // namespace
