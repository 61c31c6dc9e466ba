#pragma once
// Draws frames into the page's canvas through SDL's WebGL renderer (its
// software renderer where the browser gives no WebGL). At the device's pixel
// ratio the canvas has as many pixels as the screen shows for its CSS size,
// so the picture is crisp; the game's frame size is the canvas's pixel size.

#include <memory>
#include <string>

#include "platform/render/GameWindow.h"
#include "platform/render/SdlRenderer.h"

class CanvasRenderer : public platform::SdlRenderer, public platform::GameWindow {
  public:
    // A canvas of width x height CSS pixels, with one pixel per device
    // pixel when `atDevicePixelRatio`, else one per CSS pixel. Null (logged)
    // without a renderer.
    static std::unique_ptr<CanvasRenderer> create(int width, int height, bool atDevicePixelRatio);
    ~CanvasRenderer() override;

    // The canvas's frame is gone once the browser shows it, so this captures
    // the next frame drawn; whether it was written is known after that frame.
    bool screenshot(const std::string& path) override;
    bool lastScreenshotSaved() const override { return lastScreenshotSaved_; }
    platform::Renderer& renderer() override { return *this; }
    SDL_Window* window() const override { return window_; }
    // SDL's name of the renderer ("opengles2" is WebGL).
    std::string drawnBy() const override;

  protected:
    void endFrame() override;
    SDL_Point frameSize() const override;

  private:
    CanvasRenderer(SDL_Window* window, SDL_Renderer* renderer);

    SDL_Window* window_;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
};
