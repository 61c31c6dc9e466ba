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

// A window resized by the player shows the whole frame in its shape, with
// black bars where the shapes differ, and its points map back to the frame.
TEST_P(WindowRendererTest, AResizedWindowKeepsTheFramesShapeBetweenBars) {
    setWindow(768, 1024, ResolutionPolicy::FixedWidth);
    auto window = openGameWindow("Kelvara", 768, 1024, 384, 512, *windowDrawingNamed(GetParam()));
    if (!window) GTEST_SKIP() << "no window drawn by " << GetParam() << " on this machine";
    Platform::install({.renderer = &window->renderer()});
    Scene* scene = startScene();
    auto white = LayerColor::create({255, 255, 255, 255}, 768, 1024);
    scene->addChild(white);

    struct Case {
        int width, height;
        SDL_Rect area;
    } cases[] = {
        {384, 512, {0, 0, 384, 512}},    // the frame's own shape
        {600, 400, {150, 0, 300, 400}},  // wider: bars left and right
        {300, 800, {0, 200, 300, 400}},  // taller: bars above and below
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_SetWindowSize(window->window(), c.width, c.height);
        int width = 0, height = 0;
        SDL_GetWindowSizeInPixels(window->window(), &width, &height);
        if (width != c.width || height != c.height) GTEST_SKIP() << "the driver keeps its size";
        stepFrames(1);
        SDL_Rect area = window->presentedArea();
        EXPECT_EQ(area.x, c.area.x);
        EXPECT_EQ(area.y, c.area.y);
        EXPECT_EQ(area.w, c.area.w);
        EXPECT_EQ(area.h, c.area.h);
        EXPECT_EQ(window->framePoint(c.area.x, c.area.y), Vec2(0, 0));
        EXPECT_EQ(window->framePoint(c.area.x + c.area.w / 2, c.area.y + c.area.h / 2),
                  Vec2(384, 512));
        Vec2 bar = window->framePoint(0, 0);
        EXPECT_TRUE(bar.x <= 0 && bar.y <= 0) << "a bar is outside the frame";
        // The software way presents into the window's own surface, which
        // can be read back: black bars, the white frame between them.
        if (window->drawnBy() == "software (pixman)") {
            SDL_Surface* shown = SDL_GetWindowSurface(window->window());
            ASSERT_NE(shown, nullptr);
            auto shownPixel = [&](int x, int y) {
                Uint8 r, g, b;
                SDL_GetRGB(static_cast<const Uint32*>(shown->pixels)[y * shown->pitch / 4 + x],
                           shown->format, &r, &g, &b);
                return Color4{r, g, b, 255};
            };
            EXPECT_TRUE(colorNear(shownPixel(c.area.x + c.area.w / 2, c.area.y + c.area.h / 2),
                                  testing_support::kWhitePixel));
            EXPECT_TRUE(colorNear(shownPixel(c.area.x, c.area.y), testing_support::kWhitePixel));
            if (c.area.x > 0) {
                EXPECT_TRUE(colorNear(shownPixel(c.area.x - 1, c.area.y), {0, 0, 0, 255}));
                EXPECT_TRUE(colorNear(shownPixel(c.width - 1, c.height / 2), {0, 0, 0, 255}));
            }
            if (c.area.y > 0) {
                EXPECT_TRUE(colorNear(shownPixel(c.width / 2, c.area.y - 1), {0, 0, 0, 255}));
                EXPECT_TRUE(colorNear(shownPixel(c.width / 2, c.height - 1), {0, 0, 0, 255}));
            }
        }
    }

    // The shot is the frame, whatever the window's size.
    std::string path = resourceFolder() + "/resized.png";
    EXPECT_TRUE(window->screenshot(path));
    stepFrames(1);
    Platform::uninstall();
    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 768);
    EXPECT_EQ(shot->h, 1024);
    SDL_FreeSurface(shot);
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
