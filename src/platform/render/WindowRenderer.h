#pragma once
// Draws frames into an SDL2 window with one of SDL's renderers: a GPU one
// (with vsync when it is offered), or SDL's own software one. A frame is
// drawn at the director's frame size (the pixels the game sees), then
// presented scaled into the window between its bars.

#include <memory>
#include <string>

#include "platform/render/GameWindow.h"
#include "platform/render/SdlRenderer.h"

namespace platform {

class WindowRenderer : public SdlRenderer, public GameWindow {
  public:
    enum class Kind { Gpu, SdlSoftware };

    // A resizable window of `width` x `height`; null (logged) when there is
    // no display or no renderer of that kind.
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
    void beginFrame() override;
    void endFrame() override;
    SDL_Point frameSize() const override;

  private:
    WindowRenderer(SDL_Window* window, SDL_Renderer* renderer);
    // Scales the drawn frame into the window between the bars and shows it.
    void present();

    SDL_Window* window_;
    // What a frame is drawn into, at the frame size; null where the
    // renderer cannot draw into textures (the frame then fills the window).
    SDL_Texture* frame_ = nullptr;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    std::string pendingScreenshot_;
    bool lastScreenshotSaved_ = false;
};

}  // namespace platform
