/*
 * Draws frames through an SDL renderer into a texture of the frame's size, then scales that
 * texture into the window. Each frame, beginFrame makes the texture fit and points the renderer at
 * it, the base class draws, and endFrame saves a requested screenshot before presenting. Without a
 * texture the drawing goes straight into the window, and presenting only shows it.
 */
#include "platform/render/WindowRenderer.h"

#include <SDL_opengl.h>

#include <algorithm>

#include "platform/render/PngFile.h"
#include "platform/render/SdlWindowOpening.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {
SDL_Renderer* createRenderer(SDL_Window* window, WindowRenderer::Kind kind) {
    if (kind == WindowRenderer::Kind::SdlSoftware) {
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // In order of preference: vsync is given up before acceleration is, and a null result means
    // that neither could be had.
    const Uint32 preferences[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                                  SDL_RENDERER_ACCELERATED};
    for (Uint32 flags : preferences) {
        if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
    }
    return nullptr;
}
}  // namespace

std::unique_ptr<WindowRenderer> WindowRenderer::create(const std::string& title, int width,
                                                       int height, Kind kind) {
    SDL_Renderer* renderer = nullptr;
    // The callback stores the renderer in the local above while the window is being opened, so
    // both are ready for the constructor, which takes them over.
    SDL_Window* window = openSdlWindow(
        {"window", title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
         SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE},
        [&](SDL_Window* opened) { return (renderer = createRenderer(opened, kind)) != nullptr; });
    if (!window) return nullptr;
    return std::unique_ptr<WindowRenderer>(new WindowRenderer(window, renderer));
}

WindowRenderer::WindowRenderer(SDL_Window* window, SDL_Renderer* renderer)
    : SdlRenderer(renderer), window_(window) {}

// Goes from the inside out: the texture belongs to the renderer, and the renderer draws into the
// window.
WindowRenderer::~WindowRenderer() {
    if (frame_) SDL_DestroyTexture(frame_);
    destroyRenderer();
    closeSdlWindow(window_);
}

bool WindowRenderer::isAccelerated() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdlRenderer(), &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

std::string WindowRenderer::glRendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer(), &info) != 0) return {};
    std::string name = info.name;
    // SDL's GL renderers leave their context current.
    if (name.rfind("opengl", 0) != 0 || !SDL_GL_GetCurrentContext()) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    // Looked up at run time, so nothing here links against GL. The call needs a current context,
    // which the test above makes sure of.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = getString ? getString(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string WindowRenderer::drawnBy() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer(), &info) != 0) return "SDL";
    std::string gl = glRendererName();
    return std::string(info.name) + (gl.empty() ? "" : " on " + gl) +
           (info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : "");
}

// Only notes the path; the file is written at the end of the frame. A second request before then
// replaces the first, and true means accepted, not saved.
bool WindowRenderer::screenshot(const std::string& path) {
    pendingScreenshot_ = path;
    lastScreenshotSaved_ = false;
    return true;
}

void WindowRenderer::beginFrame() {
    Size size = Director::instance().frameSize();
    // Fractions are cut off and at least one pixel is kept, as SDL makes no texture of zero width
    // or height: 0.5 becomes 1.
    int width = std::max(1, static_cast<int>(size.width));
    int height = std::max(1, static_cast<int>(size.height));
    if (width != frameWidth_ || height != frameHeight_) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        // Remembered before the texture is made, so a failure is logged once and tried again only
        // when the size changes, not every frame.
        frameWidth_ = width;
        frameHeight_ = height;
        if (SDL_RenderTargetSupported(sdlRenderer())) {
            frame_ = SDL_CreateTexture(sdlRenderer(), SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_TARGET, width, height);
            if (frame_) {
                SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
            } else {
                log("window: no frame texture (%s); drawing into the window", SDL_GetError());
            }
        }
    }
    // Set anew each frame, because present() leaves the window as the target.
    if (frame_) SDL_SetRenderTarget(sdlRenderer(), frame_);
    SdlRenderer::beginFrame();
}

void WindowRenderer::endFrame() {
    SdlRenderer::endFrame();
    if (!pendingScreenshot_.empty()) {
        // Read before present(), which turns the target to the window and after which the back
        // buffer's contents can't be relied on.
        SDL_Surface* frame = readPixels();
        lastScreenshotSaved_ = savePng(frame, pendingScreenshot_);
        if (frame) SDL_FreeSurface(frame);
        pendingScreenshot_.clear();
    }
    present();
}

SDL_Point WindowRenderer::frameSize() const {
    if (frame_) return {frameWidth_, frameHeight_};
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdlRenderer(), &width, &height);
    return {width, height};
}

void WindowRenderer::present() {
    SDL_Renderer* renderer = sdlRenderer();
    if (frame_) {
        SDL_SetRenderTarget(renderer, nullptr);
        // A clip still set on the window would crop the copy below.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        // Blackens the whole window, so what the frame's area leaves uncovered shows as bars.
        SDL_RenderClear(renderer);
        SDL_Rect area = presentedArea();
        SDL_RenderCopy(renderer, frame_, nullptr, &area);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace platform
