#pragma once
// The drawing seam: the director hands the running scene to the renderer at
// the end of every frame. Window, offscreen and null targets implement it.

namespace platform {

class Scene;

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void drawFrame(Scene& scene) = 0;
};

}  // namespace platform
