/*
 * Makes software renderers for sizes that have pixels, and saves their last frame by passing a
 * surface of it to savePng.
 */
#include "platform/render/OffscreenRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/runtime/Log.h"

namespace platform {

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("offscreen renderer %dx%d: no pixels to draw into", width, height);
        return nullptr;
    }
    return std::unique_ptr<OffscreenRenderer>(new OffscreenRenderer(width, height));
}

bool OffscreenRenderer::screenshot(const std::string& path) {
    SDL_Surface* frame = frameSurface();
    bool saved = savePng(frame, path);
    // The surface is this method's to free, whether or not it was saved.
    if (frame) SDL_FreeSurface(frame);
    return saved;
}

}  // namespace platform
