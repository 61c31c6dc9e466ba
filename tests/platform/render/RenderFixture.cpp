/*
 * Builds the window, offscreen renderer and scene that the rendering tests share, writes their
 * pictures to disk and compares colours. The fixture owns the renderer while the platform is given
 * only a raw pointer to it, so each replacement uninstalls, creates and installs in that order.
 */
#include "RenderFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>

#include "platform/files/FileUtils.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"

namespace testing_support {

using namespace platform;

void RenderTest::SetUp() {
    HeadlessTest::SetUp();
    useWindow(768, 1024);
}

void RenderTest::TearDown() {
    // The platform lets go of the renderer while renderer_ still owns it; the renderer itself goes
    // with the fixture, later.
    Platform::uninstall();
    HeadlessTest::TearDown();
}

void RenderTest::useWindow(float width, float height, ResolutionPolicy policy, Size design) {
    setWindow(width, height, policy, design);
    // Assigning renderer_ below destroys the previous renderer, so the platform must drop its
    // pointer first.
    Platform::uninstall();
    renderer_ = OffscreenRenderer::create(static_cast<int>(width), static_cast<int>(height));
    ASSERT_TRUE(renderer_);
    Platform::install({.renderer = renderer_.get()});
    scene_ = startScene();
}

Color4 RenderTest::pixelAt(Vec2 designPoint) const {
    Vec2 view = Director::instance().convertToUI(designPoint);
    return renderer_->pixel(static_cast<int>(view.x), static_cast<int>(view.y));
}

bool RenderTest::isPainted(Vec2 designPoint) const {
    Color4 pixel = pixelAt(designPoint);
    // Values up to 8 still count as black, and alpha plays no part.
    return pixel.r > 8 || pixel.g > 8 || pixel.b > 8;
}

std::string RenderTest::resourceFolder() const {
    return FileUtils::instance().searchPaths().front();
}

std::string RenderTest::makeSolidPicture(const std::string& name, int width, int height,
                                         Color4 color) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a string.
    EXPECT_EQ(IMG_SavePNG(surface, (resourceFolder() + "/" + name).c_str()), 0);
    SDL_FreeSurface(surface);
    return name;
}

std::string RenderTest::makeQuadrantPicture(const std::string& name, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    auto fill = [&](int x, int y, Color4 c) {
        // Halves round down, so pass even sizes: a width of 81 would leave the last column
        // unfilled.
        SDL_Rect rect{x, y, width / 2, height / 2};
        SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
    };
    fill(0, 0, kRed);
    fill(width / 2, 0, kGreen);
    fill(0, height / 2, kBlue);
    fill(width / 2, height / 2, kWhitePixel);
    EXPECT_EQ(IMG_SavePNG(surface, (resourceFolder() + "/" + name).c_str()), 0);
    SDL_FreeSurface(surface);
    return name;
}

std::string RenderTest::installFont(const std::string& name) {
    // Overwriting lets a test install the same name twice; a missing source font throws.
    std::filesystem::copy_file(kTestFontSource, resourceFolder() + "/" + name,
                               std::filesystem::copy_options::overwrite_existing);
    return name;
}

Vec2 worldAt(const Node& node, Vec2 fraction) {
    // Fractions count from the bottom left: {0.25, 0.75} is the middle of the top-left quadrant.
    // Values outside 0 to 1 give points beyond the content.
    Size size = node.contentSize();
    return node.convertToWorldSpace({fraction.x * size.width, fraction.y * size.height});
}

::testing::AssertionResult colorNear(Color4 actual, Color4 expected, int tolerance) {
    auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "colour (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
           << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
           << int(expected.b) << ")";
}

}  // namespace testing_support
