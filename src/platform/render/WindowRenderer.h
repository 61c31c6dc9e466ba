#pragma once
// Draws frames into an SDL2 window: a hardware renderer where the machine
// offers one (with vsync when it is offered), SDL's software renderer
// otherwise. The window is as large as the director's frame size.

#include <memory>
#include <string>

#include "platform/render/SdlRenderer.h"

namespace platform {

class WindowRenderer : public SdlRenderer {
  public:
    // Null (logged) when there is no display or no renderer for it.
    static std::unique_ptr<WindowRenderer> create(const std::string& title, int width, int height);
    ~WindowRenderer() override;

    // A window's frame is gone once presented, so this captures the next
    // frame drawn, just before it is shown. True once that has been armed;
    // whether the PNG was written is known after that frame.
    bool screenshot(const std::string& path) override;
    // Whether the last captured frame was written (false until one was).
    bool lastScreenshotSaved() const { return lastScreenshotSaved_; }
    // Whether SDL gave us a hardware renderer.
    bool isAccelerated() const;
    SDL_Window* window() const { return window_; }

  protected:
    void endFrame() override;

  private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* window_;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
};

}  // namespace platform
