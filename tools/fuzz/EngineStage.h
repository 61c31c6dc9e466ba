#pragma once
// A fresh headless director running an empty scene, the game's resource
// folders on the search paths and the random numbers seeded, so that a
// loaded emitter or skeleton can be played for a few frames. Every frame is
// drawn through a renderer that keeps nothing but checks each batch of
// triangles a node hands it.

#include <string>

#include "platform/nodes/Scene.h"
#include "platform/render/Renderer.h"

namespace fuzz {

class BatchChecker : public platform::Renderer {
  public:
    void drawTriangles(const platform::Picture* picture,
                       const std::vector<platform::Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(platform::Rect) override {}
    void popClip() override {}

    // What was wrong with the first bad batch; empty when none was.
    const std::string& problem() const { return problem_; }

  protected:
    void beginFrame() override {}
    void endFrame() override {}

  private:
    std::string problem_;
};

class EngineStage {
  public:
    EngineStage();
    ~EngineStage();
    EngineStage(const EngineStage&) = delete;
    EngineStage& operator=(const EngineStage&) = delete;

    platform::Scene& scene() { return *scene_; }
    void stepFrames(int count);
    const std::string& problem() const { return renderer_.problem(); }

  private:
    BatchChecker renderer_;
    platform::Ref<platform::Scene> scene_;
};

}  // namespace fuzz
