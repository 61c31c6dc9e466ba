/*
 * Sizes the scene to the visible area and, when it owns a physics world, steps that world from the
 * per-frame update.
 */
#include "platform/nodes/Scene.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"

namespace platform {

Ref<Scene> Scene::createWithPhysics() {
    auto scene = create();
    scene->physicsWorld_ = std::make_unique<PhysicsWorld>();
    return scene;
}

Scene::Scene() {
    setPositionIsBottomLeft(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().visibleSize());
}

Scene::~Scene() = default;

void Scene::onEnter() {
    Node::onEnter();
    // Scheduled on each entry, since clean-up on removal drops the update.
    if (physicsWorld_) scheduleUpdate();
}

void Scene::update(float dt) {
    if (physicsWorld_ && physicsWorld_->isAutoStepping()) physicsWorld_->step(dt);
}

}  // namespace platform
