#pragma once
// Draws frames into a picture in memory with SDL's software renderer: no
// display and no video subsystem needed. Screenshots, pixel tests and the
// headless script runner draw here.

#include <memory>

#include "platform/render/SdlRenderer.h"

namespace platform {

class OffscreenRenderer : public SdlRenderer {
  public:
    // Null (logged) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height);
    ~OffscreenRenderer() override;

    // The last frame drawn, as a PNG.
    bool screenshot(const std::string& path) override;
    // A pixel of the last frame; (0, 0) is the top-left corner.
    Color4 pixel(int x, int y) const;

  protected:
    void endFrame() override;

  private:
    OffscreenRenderer(SDL_Surface* surface, SDL_Renderer* renderer);

    SDL_Surface* surface_;
};

}  // namespace platform
