#pragma once
// Draws frames into pixels in memory with the software renderer: no display
// and no video subsystem needed. Screenshots, pixel tests and the headless
// script runner draw here.

#include <memory>
#include <string>

#include "platform/render/SoftwareRenderer.h"

namespace platform {

class OffscreenRenderer : public SoftwareRenderer {
  public:
    // Null (logged) for a size without pixels.
    static std::unique_ptr<OffscreenRenderer> create(int width, int height);

    // The last frame drawn, as a PNG.
    bool screenshot(const std::string& path);

  private:
    using SoftwareRenderer::SoftwareRenderer;
};

}  // namespace platform
