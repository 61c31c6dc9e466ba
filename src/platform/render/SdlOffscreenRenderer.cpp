/*
 * Gives SdlRenderer a software renderer that draws into a surface owned here. The surface outlasts
 * each frame, so screenshots and single pixels are read straight from it once endFrame has run.
 */
#include "platform/render/SdlOffscreenRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/runtime/Log.h"

namespace platform {

std::unique_ptr<SdlOffscreenRenderer> SdlOffscreenRenderer::create(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("offscreen renderer %dx%d: %s", width, height, SDL_GetError());
        // The surface may exist although its renderer could not be made, and nobody else would
        // free it.
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlOffscreenRenderer>(new SdlOffscreenRenderer(surface, renderer));
}

SdlOffscreenRenderer::SdlOffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer)
    : SdlRenderer(renderer), surface_(surface) {}

SdlOffscreenRenderer::~SdlOffscreenRenderer() {
    // The renderer draws into the surface, so it goes first. The base destructor runs too late for
    // that, and then finds the renderer already gone.
    destroyRenderer();
    SDL_FreeSurface(surface_);
}

void SdlOffscreenRenderer::endFrame() {
    // The base class first hands its last batch to SDL; flushing before that would miss those
    // triangles.
    SdlRenderer::endFrame();
    // The software renderer queues its commands; run them into the surface.
    SDL_RenderFlush(sdlRenderer());
}

bool SdlOffscreenRenderer::screenshot(const std::string& path) {
    return savePng(surface_, path);
}

Color4 SdlOffscreenRenderer::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
    // Rows are stepped by pitch, in bytes, since a row may be longer than its pixels.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    // RGBA32 is byte order R, G, B, A whatever the machine's endianness.
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace platform
