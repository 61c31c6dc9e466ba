#include "platform/render/SoftwareWindowRenderer.h"

#include "platform/render/PngFile.h"
#include "platform/render/SdlWindowOpening.h"

namespace platform {

std::unique_ptr<SoftwareWindowRenderer> SoftwareWindowRenderer::create(const std::string& title,
                                                                       int width, int height,
                                                                       int windowWidth,
                                                                       int windowHeight) {
    // The window's surface is the display's own memory (X's shared images),
    // never a texture of a GL renderer that SDL would put behind it: this
    // window is chosen where GL runs on the CPU, and that texture path costs
    // more than drawing the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window =
        openSdlWindow({"window", title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowWidth,
                       windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE},
                      [](SDL_Window* opened) { return SDL_GetWindowSurface(opened) != nullptr; });
    if (!window) return nullptr;
    return std::unique_ptr<SoftwareWindowRenderer>(
        new SoftwareWindowRenderer(window, width, height));
}

SoftwareWindowRenderer::SoftwareWindowRenderer(SDL_Window* window, int width, int height)
    : SoftwareRenderer(width, height), window_(window) {
    // The frame is opaque, so where the display's pixels are the same words
    // without alpha (X's 24-bit visual) it is described as theirs and the
    // present is a plain copy rather than a conversion of every pixel.
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    const Uint32 format = shown && shown->format->format == SDL_PIXELFORMAT_RGB888
                              ? SDL_PIXELFORMAT_RGB888
                              : SDL_PIXELFORMAT_ARGB8888;
    frame_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(framePixels()), width, height,
                                                32, width * 4, format);
    // Copied as they are: the frame is opaque.
    if (frame_) SDL_SetSurfaceBlendMode(frame_, SDL_BLENDMODE_NONE);
}

SoftwareWindowRenderer::~SoftwareWindowRenderer() {
    if (frame_) SDL_FreeSurface(frame_);
    closeSdlWindow(window_);
}

bool SoftwareWindowRenderer::screenshot(const std::string& path) {
    pendingScreenshot_ = path;
    lastScreenshotSaved_ = false;
    return true;
}

void SoftwareWindowRenderer::endFrame() {
    SoftwareRenderer::endFrame();
    if (!pendingScreenshot_.empty()) {
        SDL_Surface* frame = frameSurface();
        lastScreenshotSaved_ = savePng(frame, pendingScreenshot_);
        if (frame) SDL_FreeSurface(frame);
        pendingScreenshot_.clear();
    }
    present();
}

SDL_Point SoftwareWindowRenderer::frameSize() const {
    return frame_ ? SDL_Point{frame_->w, frame_->h} : SDL_Point{0, 0};
}

void SoftwareWindowRenderer::present() {
    // Asked again each frame: the window surface changes with its size.
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || !frame_) return;
    const SDL_Rect area = presentedArea();
    SDL_Rect target = area;  // the blits clip it
    if (area.w == frame_->w && area.h == frame_->h) {
        SDL_BlitSurface(frame_, nullptr, surface, &target);
    } else {
        SDL_BlitScaled(frame_, nullptr, surface, &target);
    }
    if (area.w < surface->w || area.h < surface->h) {
        // Filled every frame: a resized window's new surface holds anything.
        SDL_Rect bars[] = {{0, 0, surface->w, area.y},
                           {0, area.y + area.h, surface->w, surface->h - area.y - area.h},
                           {0, area.y, area.x, area.h},
                           {area.x + area.w, area.y, surface->w - area.x - area.w, area.h}};
        SDL_FillRects(surface, bars, 4, SDL_MapRGB(surface->format, 0, 0, 0));
    }
    SDL_UpdateWindowSurface(window_);
}

}  // namespace platform
