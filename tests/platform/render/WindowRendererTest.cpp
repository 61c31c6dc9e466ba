#include <SDL.h>
#include <SDL_image.h>

#include "RenderFixture.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/WindowChoice.h"
#include "platform/runtime/Director.h"

using namespace platform;
using testing_support::colorNear;
using testing_support::RenderTest;

// Runs on whatever video driver SDL finds: the dummy driver (software)
// under ctest, X11 (OpenGL) under `xvfb-run`. Each way of drawing the window
// is tried; one that cannot open a window here is skipped.
class WindowRendererTest : public RenderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowRendererTest, ShowsTheSceneInTheDesignSpace) {
    setWindow(270, 480, ResolutionPolicy::FixedWidth);
    auto window = openGameWindow("Kelvara", 270, 480, 270, 480, *windowDrawingNamed(GetParam()));
    if (!window) GTEST_SKIP() << "no window drawn by " << GetParam() << " on this machine";
    Platform::install({.renderer = &window->renderer()});
    Scene* scene = startScene();
    // 768 design units across 270 pixels: the right half of the design
    // width is the right half of the window.
    auto right = LayerColor::create({0, 0, 255, 255}, 384, 100);
    right->setPosition(384, 0);
    scene->addChild(right);
    // A quarter-turned picture: its top-left (red) quadrant goes top right.
    auto turned = Sprite::create(makeQuadrantPicture("quadrants.png", 200, 200));
    turned->setPosition(384, 600);
    turned->setRotation(90);
    scene->addChild(turned);

    // A shot that cannot be written says so once its frame is drawn.
    EXPECT_TRUE(window->screenshot(resourceFolder() + "/no such folder/window.png"));
    stepFrames(1);
    EXPECT_FALSE(window->lastScreenshotSaved());

    std::string path = resourceFolder() + "/window.png";
    EXPECT_TRUE(window->screenshot(path));
    stepFrames(1);
    EXPECT_TRUE(window->lastScreenshotSaved());
    Platform::uninstall();

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << "the frame was captured";
    ASSERT_EQ(loaded->w, 270);
    ASSERT_EQ(loaded->h, 480);
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    auto pixel = [&](int x, int y) {
        const auto* p = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch + x * 4;
        return Color4{p[0], p[1], p[2], p[3]};
    };
    // 100 design units high is 35 pixels above the bottom edge.
    EXPECT_TRUE(colorNear(pixel(200, 470), {0, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixel(70, 470), {0, 0, 0, 255}));
    EXPECT_TRUE(colorNear(pixel(200, 440), {0, 0, 0, 255}));
    // The sprite's centre, (384, 600), is pixel (135, 480 - 210.9).
    EXPECT_TRUE(colorNear(pixel(135 + 15, 269 - 15), testing_support::kRed));
    EXPECT_TRUE(colorNear(pixel(135 - 15, 269 + 15), testing_support::kWhitePixel));
    SDL_FreeSurface(frame);
}

INSTANTIATE_TEST_SUITE_P(EachWay, WindowRendererTest,
                         ::testing::Values("best", "gpu", "software", "sdl-software"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

TEST(WindowChoiceTest, CpuRasterisersAreToldFromGpus) {
    struct Case {
        const char* glRenderer;
        bool onTheCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isCpuRasteriser(c.glRenderer), c.onTheCpu) << c.glRenderer;
}

TEST(WindowChoiceTest, OnlyTheFourWaysAreNamed) {
    EXPECT_EQ(windowDrawingNamed("best"), WindowDrawing::Best);
    EXPECT_EQ(windowDrawingNamed("sdl-software"), WindowDrawing::SdlSoftware);
    EXPECT_EQ(windowDrawingNamed("opengl"), std::nullopt);
    EXPECT_EQ(windowDrawingNamed(""), std::nullopt);
}
