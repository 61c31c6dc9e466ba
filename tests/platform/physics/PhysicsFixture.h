#pragma once
// A running physics scene stepped by hand like the play scene (no gravity,
// sub-steps of 0.00625 s), bodies made in one line, and a contact listener
// that records every reported pair by body tag.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsContact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

namespace physics_testing {

using namespace platform;

constexpr float kSubStep = 0.00625f;

struct BodySpec {
    int tag = 0;
    bool circle = false;
    Size size{40, 40};
    Vec2 position;
    PhysicsMasks masks;
    bool dynamic = true;
};

// The bodies of the track objects, by their masks.
inline BodySpec character() {
    return {1000, false, {60, 80}, {}, {2, 9, 9}, true};
}
inline BodySpec coin() {
    return {10, true, {40, 40}, {}, {8, 2, 2}, true};
}
inline BodySpec pickup() {
    return {12, false, {50, 50}, {}, {8, 2, 2}, true};
}
inline BodySpec wiper() {
    return {2, false, {200, 40}, {}, {1, 6, 6}, false};
}
inline BodySpec brick() {
    return {2000, false, {100, 100}, {}, {1, 6, 6}, false};
}
inline BodySpec switchedOffWiper() {
    return {3, false, {200, 40}, {}, {2, 9, 9}, false};
}
inline BodySpec bullet() {
    return {11, false, {10, 30}, {}, {4, 1, 1}, true};
}

// A small dynamic box that meets everything and reports nothing.
inline BodySpec plainBody(int tag, Vec2 position = {}) {
    return {tag, false, {10, 10}, position, {}, true};
}

inline BodySpec at(BodySpec spec, Vec2 position) {
    spec.position = position;
    return spec;
}

class PhysicsTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto scene = Scene::createWithPhysics();
        scene_ = scene.get();
        world().setAutoStep(false);
        world().setGravity({0, 0});
        Director::instance().replaceScene(scene);
        stepFrames(1);
    }

    Scene& scene() { return *scene_; }
    PhysicsWorld& world() { return *scene_->physicsWorld(); }

    // A node with the game's sprite anchor and a body of the spec, added to
    // `parent`.
    Node* addBody(Node& parent, const BodySpec& spec) {
        auto node = Node::create();
        node->setContentSize(spec.size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(spec.position);
        node->setTag(spec.tag);
        node->setPhysicsBody(bodyFor(spec));
        parent.addChild(node);
        return node.get();
    }

    static Ref<PhysicsBody> bodyFor(const BodySpec& spec) {
        auto body = spec.circle ? PhysicsBody::createCircle(spec.size.width / 2)
                                : PhysicsBody::createBox(spec.size);
        body->setTag(spec.tag);
        body->setDynamic(spec.dynamic);
        body->setGravityEnabled(false);
        body->setCategoryBitmask(spec.masks.category);
        body->setContactTestBitmask(spec.masks.contactTest);
        body->setCollisionBitmask(spec.masks.collision);
        return body;
    }

    void stepWorld(int count) {
        for (int i = 0; i < count; ++i) world().step(kSubStep);
    }

    // Every reported contact as (smaller tag, larger tag), in order. The
    // handler decides the listener's answer.
    void listenForContacts(std::function<bool(PhysicsContact&)> handler = nullptr) {
        auto listener = ContactListener::create();
        listener->onContactBegin = [this, handler](PhysicsContact& contact) {
            int a = contact.bodyA()->tag();
            int b = contact.bodyB()->tag();
            contacts.emplace_back(std::min(a, b), std::max(a, b));
            return handler ? handler(contact) : true;
        };
        Director::instance().eventDispatcher().addContactListener(listener, scene_);
    }

    std::vector<std::pair<int, int>> contacts;

  private:
    Scene* scene_ = nullptr;
};

// The body of `contact` that is not `self`.
inline PhysicsBody* otherBody(PhysicsContact& contact, int selfTag) {
    return contact.bodyA()->tag() == selfTag ? contact.bodyB() : contact.bodyA();
}

}  // namespace physics_testing
