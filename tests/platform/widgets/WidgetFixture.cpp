/*
 * Gives widget tests files to load, log lines to count and a renderer to inspect. Files and
 * pictures go into the first search path and are then loaded by plain name. `recordDrawing` and
 * `drawOffscreen` each put a renderer into `renderer_` and install a raw pointer to it in
 * Platform, so the reference they return lasts until the next such call or TearDown. `pixelAt`
 * reads from that same renderer and needs `drawOffscreen` first.
 */
#include "WidgetFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/files/FileUtils.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"

namespace widgets_test {

using namespace platform;

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at its address until the destructor replaces
    // the sink.
    setLogSink([this](const std::string& line) { lines.push_back(line); });
}

LogCapture::~LogCapture() {
    // Installs an empty sink instead of the previous one, so captures don't nest.
    setLogSink({});
}

void RecordingRenderer::drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                                      const std::vector<int>& indices) {
    batches.push_back({picture, vertices, indices});
    events.push_back("draw");
}

void RecordingRenderer::pushClip(Rect worldRect) {
    clips.push_back(worldRect);
    events.push_back("push");
}

void RecordingRenderer::popClip() {
    events.push_back("pop");
}

void RecordingRenderer::beginFrame() {
    // Clearing at the start of a frame, not at its end, leaves the last frame readable after
    // stepping.
    batches.clear();
    clips.clear();
    events.clear();
}

void WidgetTest::TearDown() {
    // Platform still points at the renderer, so it has to let go before the renderer is destroyed.
    Platform::uninstall();
    renderer_.reset();
    HeadlessTest::TearDown();
}

std::string WidgetTest::resourceFolder() const {
    return FileUtils::instance().searchPaths().front();
}

std::string WidgetTest::writeFile(const std::string& name, const std::string& contents) {
    std::filesystem::path path = std::filesystem::path(resourceFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line endings and odd bytes as given. The temporary stream closes with this
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << contents;
    return name;
}

std::string WidgetTest::makePicture(const std::string& name, int width, int height,
                                    const std::vector<Fill>& fills) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    for (const Fill& f : fills) {
        SDL_Rect rect{f.x, f.y, f.width, f.height};
        SDL_FillRect(surface, &rect,
                     SDL_MapRGBA(surface->format, f.color.r, f.color.g, f.color.b, f.color.a));
    }
    std::filesystem::path path = std::filesystem::path(resourceFolder()) / name;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0);
    SDL_FreeSurface(surface);
    return name;
}

RecordingRenderer& WidgetTest::recordDrawing() {
    auto recorder = std::make_unique<RecordingRenderer>();
    // Taken before the move; the object stays where it is on the heap, so the reference remains
    // valid.
    RecordingRenderer& result = *recorder;
    renderer_ = std::move(recorder);
    Platform::install({.renderer = renderer_.get()});
    return result;
}

OffscreenRenderer& WidgetTest::drawOffscreen() {
    Size frame = Director::instance().frameSize();
    auto offscreen =
        OffscreenRenderer::create(static_cast<int>(frame.width), static_cast<int>(frame.height));
    if (!offscreen) throw std::runtime_error("no offscreen renderer");
    OffscreenRenderer& result = *offscreen;
    renderer_ = std::move(offscreen);
    Platform::install({.renderer = renderer_.get()});
    return result;
}

Color4 WidgetTest::pixelAt(Vec2 designPoint) const {
    auto* offscreen = dynamic_cast<OffscreenRenderer*>(renderer_.get());
    // Without an offscreen renderer the result is a default colour, not a failure.
    if (!offscreen) return {};
    Vec2 view = Director::instance().convertToUI(designPoint);
    return offscreen->pixel(static_cast<int>(view.x), static_cast<int>(view.y));
}

}  // namespace widgets_test
