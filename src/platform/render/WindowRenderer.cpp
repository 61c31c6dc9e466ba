#include "platform/render/WindowRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
SDL_Renderer* createBestRenderer(SDL_Window* window) {
    const Uint32 preferences[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                  SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
    for (Uint32 flags : preferences) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title, int width,
                                                       int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("window: no video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer = window ? createBestRenderer(window) : nullptr;
    if (!renderer) {
        log("window %dx%d: %s", width, height, SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderer(renderer), window_(window) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        log("window renderer: %s%s", info.name,
            info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : "");
    }
}

WindowRenderer::~WindowRenderer() {
    destroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowRenderer::isAccelerated() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdlRenderer(), &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

bool WindowRenderer::screenshot(const std::string& path) {
    pendingScreenshot_ = path;
    lastScreenshotSaved_ = false;
    return true;
}

void WindowRenderer::endFrame() {
    SdlRenderer::endFrame();
    if (!pendingScreenshot_.empty()) {
        SDL_Surface* frame = readPixels();
        lastScreenshotSaved_ = savePng(frame, pendingScreenshot_);
        if (frame) SDL_FreeSurface(frame);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(sdlRenderer());
}

}  // namespace platform
