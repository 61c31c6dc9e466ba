#include "web/CanvasRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/runtime/Log.h"

using namespace platform;

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(int width, int height,
                                                       bool atDevicePixelRatio) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log("canvas: no video: %s", SDL_GetError());
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | (atDevicePixelRatio ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_Window* window = SDL_CreateWindow("Kelvara", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, width, height, flags);
    // No vsync request: the browser's animation frames already pace it.
    SDL_Renderer* renderer = nullptr;
    for (Uint32 kind : {SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE}) {
        if (window && (renderer = SDL_CreateRenderer(window, -1, kind))) break;
    }
    if (!renderer) {
        log("canvas %dx%d: %s", width, height, SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(window, renderer));
}

CanvasRenderer::CanvasRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderer(renderer), window_(window) {}

CanvasRenderer::~CanvasRenderer() {
    destroyRenderer();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string CanvasRenderer::drawnBy() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdlRenderer(), &info) == 0 ? info.name : "";
}

SDL_Point CanvasRenderer::frameSize() const {
    Size pixels = pixelSize();
    return {int(pixels.width), int(pixels.height)};
}

bool CanvasRenderer::screenshot(const std::string& path) {
    pendingScreenshot_ = path;
    lastScreenshotSaved_ = false;
    return true;
}

void CanvasRenderer::endFrame() {
    SdlRenderer::endFrame();
    if (!pendingScreenshot_.empty()) {
        SDL_Surface* frame = readPixels();
        lastScreenshotSaved_ = savePng(frame, pendingScreenshot_);
        if (frame) SDL_FreeSurface(frame);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(sdlRenderer());
}
