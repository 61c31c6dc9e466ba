#pragma once
// The root of what is shown: as large as the visible area and placed by its
// bottom-left corner. A physics scene also owns the world its bodies live in.

#include <memory>

#include "platform/nodes/Node.h"

namespace platform {

class PhysicsWorld;

class Scene : public Node {
  public:
    static Ref<Scene> create() { return make<Scene>(); }
    static Ref<Scene> createWithPhysics();
    Scene();
    ~Scene() override;

    // Null unless the scene was created with physics.
    PhysicsWorld* physicsWorld() const { return physicsWorld_.get(); }

    void onEnter() override;
    // Steps an automatic world by the frame's time.
    void update(float dt) override;

  private:
    std::unique_ptr<PhysicsWorld> physicsWorld_;
};

}  // namespace platform
