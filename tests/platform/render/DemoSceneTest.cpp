/*
 * Builds one scene out of many node types, runs it for 90 frames, saves a screenshot and then
 * samples a few pixels whose colour can be worked out from the layout. Its pictures are generated
 * on the spot, while the particle description comes from the source tree's assets. The sampled
 * points lie on the plain background, on both sides of the radial timer's sweep and near the two
 * ends of the bar.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <string>

#include "RenderFixture.h"
#include "platform/action/Repeat.h"
#include "platform/action/Rotate.h"
#include "platform/files/FileUtils.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/widgets/ParticleSystem.h"
#include "platform/widgets/ProgressTimer.h"

using namespace platform;
using testing_support::colorNear;
using testing_support::RenderTest;
using testing_support::worldAt;

namespace {

// A soft-edged disc: colour in the middle, fading out to transparent.
std::string makeDisc(const std::string& folder, const std::string& name, int size, Color4 color) {
    // RGBA32 names the byte order in memory whatever the machine's endianness, so bytes 0 to 3 of
    // a pixel are red, green, blue and alpha.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    float radius = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance of the pixel's centre from the disc's centre, as a fraction of the radius:
            // 0 in the middle, 1 at the rim, more in the corners.
            float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius) / radius;
            // Opaque up to three quarters of the radius, then a straight fade to nothing at the
            // rim. At size 160 that is solid for 60 pixels and fading over the last 20; the clamp
            // keeps the corners at 0.
            float alpha = std::clamp((1 - d) * 4, 0.0f, 1.0f);
            // Rows are stepped by pitch, which is in bytes and may be larger than size * 4.
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            p[0] = color.r;
            p[1] = color.g;
            p[2] = color.b;
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    IMG_SavePNG(surface, (folder + "/" + name).c_str());
    SDL_FreeSurface(surface);
    return name;
}

}  // namespace

// A small scene drawn the way the game draws: turning sprites, a label, a
// label with flown letters, a radial timer and the game's sparkle emitter. The picture is kept in
// the build folder to be looked at.
TEST_F(RenderTest, DemoSceneRendersToPng) {
    installFont("Demo.ttf");
    auto background = LayerColor::create({20, 30, 60, 255});
    scene()->addChild(background);

    std::string quadrants = makeQuadrantPicture("quadrants.png", 120, 120);
    // Five sprites from x = 120 to 648, growing from 0.6 to full size and starting 18 degrees
    // further round each time.
    for (int i = 0; i < 5; ++i) {
        auto sprite = Sprite::create(quadrants);
        sprite->setPosition(120 + i * 132, 800);
        sprite->setScale(0.6f + 0.1f * i);
        sprite->setRotation(18.0f * i);
        sprite->runAction(RepeatForever::create(RotateBy::create(2, 360)));
        scene()->addChild(sprite);
    }
    std::string disc = makeDisc(resourceFolder(), "disc.png", 160, {255, 200, 40, 255});
    // The 160 wide discs stand only 60 apart, so they overlap and blend. Opacity goes 120, 180,
    // 240 and the tint ends at {255, 95, 160}.
    for (int i = 0; i < 3; ++i) {
        auto glow = Sprite::create(disc);
        glow->setPosition(200 + i * 60, 560);
        glow->setOpacity(static_cast<uint8_t>(120 + 60 * i));
        glow->setColor({255, static_cast<uint8_t>(255 - 80 * i), static_cast<uint8_t>(80 * i)});
        scene()->addChild(glow);
    }

    auto title = Label::createWithTTF("Kelvara", "Demo.ttf", 96);
    title->setPosition(384, 960);
    title->setColor({253, 157, 4});
    scene()->addChild(title);

    auto banner = Label::createWithTTF("LevelUp..", "Demo.ttf", 64);
    banner->setPosition(384, 380);
    scene()->addChild(banner);
    for (size_t i = 0; i < banner->letterCount(); ++i) {
        Node* letter = banner->letterAt(i);
        // Shifts the letter from where the layout put it, by at most 24 up or down along a sine
        // wave.
        letter->setPosition(letter->position() + Vec2(0, 24 * std::sin(i * 0.8f)));
        letter->setRotation(i % 2 ? 12.0f : -12.0f);
        letter->setColor(i % 2 ? Color3{243, 109, 5} : Color3{255, 240, 193});
    }

    auto timer = ProgressTimer::create(Sprite::create(disc));
    timer->setPosition(560, 560);
    timer->setScale(1.2f);
    timer->setReverseDirection(true);
    // In reverse the sweep runs anticlockwise from the top: 65 percent is 234 degrees, which fills
    // the left half and part of the lower right, leaving the upper right empty.
    timer->setPercentage(65);
    scene()->addChild(timer);

    auto bar = ProgressTimer::create(
        Sprite::create(makeSolidPicture("bar.png", 500, 30, {80, 220, 120, 255})));
    bar->setType(ProgressTimer::Type::Bar);
    // Anchored at the left edge and changing only in x, the bar fills from left to right at full
    // height.
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPercentage(70);
    bar->setPosition(384, 200);
    scene()->addChild(bar);

    FileUtils& files = FileUtils::instance();
    std::vector<std::string> paths = files.searchPaths();
    // Added at the end, so the paths already set keep their places.
    paths.push_back(KELVARA_SOURCE_DIR "/assets/res");
    files.setSearchPaths(paths);
    auto sparkles = ParticleSystem::create("sparkel.plist");
    sparkles->setPosition(384, 1024);
    scene()->addChild(sparkles, 100);

    stepFrames(90);
    EXPECT_GT(sparkles->particleCount(), 0);
    std::string path = std::string(KELVARA_BINARY_DIR) + "/demo.png";
    // Stops here if writing fails, as a demo.png left by an earlier run could still be loaded
    // below.
    ASSERT_TRUE(renderer().screenshot(path));

    EXPECT_TRUE(colorNear(pixelAt({30, 30}), {20, 30, 60, 255}));
    // Each point is 0.2 of the size off the middle both ways, about 0.57 of the radius, so it
    // falls in the disc's opaque part.
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.3f, 0.7f})), {255, 200, 40, 255}, 8))
        << "the swept top-left part of the timer";
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.7f, 0.7f})), {20, 30, 60, 255}))
        << "the part not swept yet";
    // The bar runs from x = 134 to 634 and 70 percent of its 500 ends at 484, so 154 is filled and
    // 614 shows the background.
    EXPECT_TRUE(colorNear(pixelAt({384 - 250 + 20, 200}), {80, 220, 120, 255}));
    EXPECT_TRUE(colorNear(pixelAt({384 + 250 - 20, 200}), {20, 30, 60, 255}));
    SDL_Surface* written = IMG_Load(path.c_str());
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->w, 768);
    EXPECT_EQ(written->h, 1024);
    SDL_FreeSurface(written);
}
