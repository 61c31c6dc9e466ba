#pragma once
// A window drawn by the software renderer: each frame is drawn at the
// game's own pixel size, then presented into the window in one step, which
// scales it into the window between its bars. For machines whose only GL is a CPU
// rasteriser (a VM, a remote desktop, CI), where this keeps 60 frames a
// second on one core.

#include <memory>
#include <string>

#include "platform/render/GameWindow.h"
#include "platform/render/SoftwareRenderer.h"

namespace platform {

class SoftwareWindowRenderer : public SoftwareRenderer, public GameWindow {
  public:
    // A resizable window of `windowWidth` x `windowHeight` showing frames of
    // `width` x `height`; null (logged) when there is no display.
    static std::unique_ptr<SoftwareWindowRenderer> create(const std::string& title, int width,
                                                          int height, int windowWidth,
                                                          int windowHeight);
    ~SoftwareWindowRenderer() override;

    Renderer& renderer() override { return *this; }
    bool screenshot(const std::string& path) override;
    bool lastScreenshotSaved() const override { return lastScreenshotSaved_; }
    SDL_Window* window() const override { return window_; }
    std::string drawnBy() const override { return "software (pixman)"; }

  protected:
    void endFrame() override;
    SDL_Point frameSize() const override;

  private:
    SoftwareWindowRenderer(SDL_Window* window, int width, int height);
    // The frame into the window, scaled between the bars.
    void present();

    SDL_Window* window_;
    SDL_Surface* frame_;  // a view of the frame's pixels
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
};

}  // namespace platform
