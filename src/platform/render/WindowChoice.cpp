/*
 * Turns a drawing choice into an open window. A name is parsed into a choice, and the choice picks
 * which renderer's create function runs. Only Best looks at what it got: it opens a GL window
 * first, asks it who really draws, and falls back to the software renderer.
 */
#include "platform/render/WindowChoice.h"

#include "platform/render/SoftwareWindowRenderer.h"
#include "platform/render/WindowRenderer.h"
#include "platform/runtime/Log.h"

namespace platform {

std::optional<WindowDrawing> windowDrawingNamed(std::string_view name) {
    if (name == "best") return WindowDrawing::Best;
    if (name == "gpu") return WindowDrawing::Gpu;
    if (name == "software") return WindowDrawing::Software;
    if (name == "sdl-software") return WindowDrawing::SdlSoftware;
    return std::nullopt;
}

// Looks for a known name anywhere in the string, case included, since drivers add details around
// it. An empty name matches nothing and so counts as not a CPU rasteriser.
bool isCpuRasteriser(std::string_view glRenderer) {
    for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer",
                                 "SwiftShader", "lavapipe", "Microsoft Basic Render"}) {
        if (glRenderer.find(cpu) != std::string_view::npos) return true;
    }
    return false;
}

namespace {

std::unique_ptr<GameWindow> openFor(const std::string& title, int width, int height,
                                    int windowWidth, int windowHeight, WindowDrawing drawing) {
    switch (drawing) {
        case WindowDrawing::Software:
            return SoftwareWindowRenderer::create(title, width, height, windowWidth, windowHeight);
        case WindowDrawing::SdlSoftware:
            return WindowRenderer::create(title, windowWidth, windowHeight,
                                          WindowRenderer::Kind::SdlSoftware);
        case WindowDrawing::Gpu:
            return WindowRenderer::create(title, windowWidth, windowHeight);
        case WindowDrawing::Best:
            break;
    }
    auto gpu = WindowRenderer::create(title, windowWidth, windowHeight);
    // A renderer that is not GL reports an empty name, so it passes the second test and is kept if
    // SDL calls it accelerated.
    if (gpu && gpu->isAccelerated() && !isCpuRasteriser(gpu->glRendererName())) return gpu;
    if (gpu)
        log("window: %s draws on the CPU; the software renderer draws instead",
            gpu->drawnBy().c_str());
    // Closes the GL window before the software one opens, so the two are never up together.
    gpu.reset();
    return SoftwareWindowRenderer::create(title, width, height, windowWidth, windowHeight);
}

}  // namespace

std::unique_ptr<GameWindow> openGameWindow(const std::string& title, int width, int height,
                                           int windowWidth, int windowHeight,
                                           WindowDrawing drawing) {
    auto window = openFor(title, width, height, windowWidth, windowHeight, drawing);
    if (window) log("window renderer: %s", window->drawnBy().c_str());
    return window;
}

}  // namespace platform
