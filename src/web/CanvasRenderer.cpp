/*
 * Opens an SDL window with a renderer on it and can save a frame as a PNG. A screenshot is done in
 * two steps: screenshot notes the path, and the next endFrame reads the pixels, writes them and
 * then presents the frame.
 */
#include "web/CanvasRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/render/SdlWindowOpening.h"

using namespace platform;

std::unique_ptr<CanvasRenderer> CanvasRenderer::create(int width, int height,
                                                       bool atDevicePixelRatio) {
    Uint32 flags = SDL_WINDOW_SHOWN | (atDevicePixelRatio ? SDL_WINDOW_ALLOW_HIGHDPI : 0);
    SDL_Renderer* renderer = nullptr;
    SDL_Window* window =
        openSdlWindow({"canvas", "Kelvara", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                       height, flags},
                      [&](SDL_Window* opened) {
                          // No vsync request: the browser's animation frames already pace it.
                          for (Uint32 kind : {SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE}) {
                              // Accelerated is tried first and software only if that fails; the
                              // renderer reaches the code below through the captured variable.
                              if ((renderer = SDL_CreateRenderer(opened, -1, kind))) return true;
                          }
                          return false;
                      });
    if (!window) return nullptr;
    return std::unique_ptr<CanvasRenderer>(new CanvasRenderer(window, renderer));
}

CanvasRenderer::CanvasRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderer(renderer), window_(window) {}

CanvasRenderer::~CanvasRenderer() {
    // The renderer goes before the window it draws into; the base destructor would run only after
    // this body, when the window is already closed.
    destroyRenderer();
    closeSdlWindow(window_);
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
    // A second request before the frame ends replaces the first, and the true returned here means
    // only that the request was noted.
    pendingScreenshot_ = path;
    lastScreenshotSaved_ = false;
    return true;
}

void CanvasRenderer::endFrame() {
    SdlRenderer::endFrame();
    if (!pendingScreenshot_.empty()) {
        // Read before SDL_RenderPresent, after which the back buffer's content is no longer
        // dependable.
        SDL_Surface* frame = readPixels();
        lastScreenshotSaved_ = savePng(frame, pendingScreenshot_);
        if (frame) SDL_FreeSurface(frame);
        pendingScreenshot_.clear();
    }
    SDL_RenderPresent(sdlRenderer());
}
