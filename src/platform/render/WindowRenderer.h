#pragma once
// Draws frames into an SDL2 window with one of SDL's renderers: a GPU one
// (with vsync when it is offered), or SDL's own software one. The window is
// as large as the director's frame size times the zoom.

#include <memory>
#include <string>

#include "platform/render/GameWindow.h"
#include "platform/render/SdlRenderer.h"

namespace platform {

class WindowRenderer : public SdlRenderer, public GameWindow {
  public:
    enum class Kind { Gpu, SdlSoftware };

    // Null (logged) when there is no display or no renderer of that kind.
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int width, int height,
                                                  Kind kind = Kind::Gpu);
    ~WindowRenderer() override;

    Renderer& renderer() override { return *this; }
    bool screenshot(const std::string& path) override;
    bool lastScreenshotSaved() const override { return lastScreenshotSaved_; }
    SDL_Window* window() const override { return window_; }
    std::string drawnBy() const override;
    // Whether SDL gave us a hardware renderer.
    bool isAccelerated() const;
    // The GL driver's own name ("llvmpipe (LLVM 15.0.6, 256 bits)", ...);
    // empty for a renderer that is not GL.
    std::string glRendererName() const;

  protected:
    void endFrame() override;

  private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* window_;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
};

}  // namespace platform
