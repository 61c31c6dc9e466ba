/*
 * Draws one picture as large as its target, red on the left half and blue on the right, and probes
 * pixels in both halves. A part drawn shifted sideways shows as the wrong colour at the probes
 * there.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <filesystem>

#include "platform/files/FileUtils.h"
#include "platform/nodes/Sprite.h"
#include "platform/render/OffscreenRenderer.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class LargePictureTest : public HeadlessTest {};

// A full-screen picture once showed a shifted copy in its lower-right half
// on the software targets.
TEST_F(LargePictureTest, FullScreenPictureIsMappedWholeOnTheSoftwareTarget) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 384, 1024}, right{384, 0, 384, 1024};
    SDL_FillRect(surface, &left, SDL_MapRGBA(surface->format, 255, 0, 0, 255));
    SDL_FillRect(surface, &right, SDL_MapRGBA(surface->format, 0, 0, 255, 255));
    // The picture goes into the first search path, so that the sprite finds it by its bare name.
    std::string folder = FileUtils::instance().searchPaths().at(0);
    IMG_SavePNG(surface, (folder + "/halves.png").c_str());
    SDL_FreeSurface(surface);

    Scene* scene = startScene();
    auto sprite = Sprite::create("halves.png");
    sprite->setPosition(384, 512);
    scene->addChild(sprite);
    auto renderer = OffscreenRenderer::create(768, 1024);
    ASSERT_TRUE(renderer);
    renderer->drawFrame(*scene);
    struct Probe {
        int x, y;
        bool blue;
    } probes[] = {{700, 900, true},  {420, 1000, true}, {760, 20, true},
                  {20, 1000, false}, {350, 30, false},  {100, 500, false}};
    for (const Probe& p : probes) {
        Color4 pixel = renderer->pixel(p.x, p.y);
        // Both channels are checked at each probe: a pixel left black fails as surely as one of
        // the wrong half's colour.
        EXPECT_EQ(pixel.b > 200, p.blue) << p.x << "," << p.y;
        EXPECT_EQ(pixel.r > 200, !p.blue) << p.x << "," << p.y;
    }
}
