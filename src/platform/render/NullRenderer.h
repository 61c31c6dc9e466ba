#pragma once
// A target that draws nothing, for headless runs: frames cost no drawing at
// all. Layout does not depend on it, since picture and text sizes come from
// the files.

#include "platform/render/Renderer.h"

namespace platform {

class NullRenderer : public Renderer {
  public:
    void drawFrame(Scene&) override {}
    void drawTriangles(const Picture*, const std::vector<Vertex>&,
                       const std::vector<int>&) override {}
    void pushClip(Rect) override {}
    void popClip() override {}

  protected:
    void beginFrame() override {}
    void endFrame() override {}
};

}  // namespace platform
