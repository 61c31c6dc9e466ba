#pragma once
// Draws frames into a picture in memory with SDL's own software renderer,
// as the offscreen target did before the pixman one: what the render bench
// measures that one against.

#include <memory>

#include "platform/render/SdlRenderer.h"

namespace platform {

class SdlOffscreenRenderer : public SdlRenderer {
  public:
    // Null (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<SdlOffscreenRenderer> create(int width, int height);
    ~SdlOffscreenRenderer() override;

    // The last frame drawn, as a PNG.
    bool screenshot(const std::string& path) override;
    // A pixel of the last frame; (0, 0) is the top-left corner.
    Color4 pixel(int x, int y) const;

  protected:
    void endFrame() override;

  private:
    SdlOffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
};

}  // namespace platform
