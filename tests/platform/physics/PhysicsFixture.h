#pragma once
// A running physics scene stepped by hand like the play scene (no gravity,
// sub-steps of 0.00625 s), bodies made in one line, and a contact listener
// on the scene's world that records every reported pair by body tag.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/nodes/Node.h"
#include "platform/nodes/Scene.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsContact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

namespace physics_testing {

using namespace platform;

constexpr float kSubStep = 0.00625f;

// What a test body is made of: its node's place and size, its shape, masks
// and whether it is dynamic. Its body has no gravity and the default
// material unless a test changes its definition.
struct BodyPlan {
    int tag = 0;
    bool circle = false;
    Size size{40, 40};
    Vec2 position;
    PhysicsMasks masks;
    bool dynamic = true;
};

// The bodies of the track objects, by their masks.
inline BodyPlan character() {
    return {1000, false, {60, 80}, {}, {2, 9, 9}, true};
}
inline BodyPlan coin() {
    return {10, true, {40, 40}, {}, {8, 2, 2}, true};
}
inline BodyPlan pickup() {
    return {12, false, {50, 50}, {}, {8, 2, 2}, true};
}
inline BodyPlan wiper() {
    return {2, false, {200, 40}, {}, {1, 6, 6}, false};
}
inline BodyPlan brick() {
    return {2000, false, {100, 100}, {}, {1, 6, 6}, false};
}
inline BodyPlan switchedOffWiper() {
    return {3, false, {200, 40}, {}, {2, 9, 9}, false};
}
inline BodyPlan bullet() {
    return {11, false, {10, 30}, {}, {4, 1, 1}, true};
}

// A small dynamic box that meets everything and reports nothing.
inline BodyPlan plainBody(int tag, Vec2 position = {}) {
    return {tag, false, {10, 10}, position, {}, true};
}

inline BodyPlan at(BodyPlan plan, Vec2 position) {
    plan.position = position;
    return plan;
}

class PhysicsTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        auto scene = Scene::createWithPhysics();
        scene_ = scene.get();
        world().setGravity({0, 0});
        Director::instance().replaceScene(scene);
        stepFrames(1);
    }

    Scene& scene() { return *scene_; }
    PhysicsWorld& world() { return *scene_->physicsWorld(); }

    using DefinitionChange = std::function<void(PhysicsBodyDef&)>;

    // A node with the game's sprite anchor and a body as planned, added to
    // `parent`; `change` alters the body's definition before it is built.
    Node* addBody(Node& parent, const BodyPlan& plan, const DefinitionChange& change = nullptr) {
        auto node = Node::create();
        node->setContentSize(plan.size);
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(plan.position);
        node->setTag(plan.tag);
        node->setPhysicsBody(bodyFor(plan, change));
        parent.addChild(node);
        return node.get();
    }

    static PhysicsBodyDef definitionOf(const BodyPlan& plan) {
        PhysicsBodyDef def = plan.circle ? PhysicsBodyDef::circle(plan.size.width / 2)
                                         : PhysicsBodyDef::box(plan.size);
        def.tag = plan.tag;
        def.dynamic = plan.dynamic;
        def.gravityEnabled = false;
        def.masks = plan.masks;
        return def;
    }

    static Ref<PhysicsBody> bodyFor(const BodyPlan& plan,
                                    const DefinitionChange& change = nullptr) {
        PhysicsBodyDef def = definitionOf(plan);
        if (change) change(def);
        return PhysicsBody::create(def);
    }

    void stepWorld(int count) {
        for (int i = 0; i < count; ++i) world().step(kSubStep);
    }

    // Every reported contact as (smaller tag, larger tag), in order. The
    // handler decides the listener's answer; a new one replaces the last.
    void listenForContacts(std::function<bool(PhysicsContact&)> handler = nullptr) {
        stopListening();
        listener_ = recorder(contacts, std::move(handler));
        world().addContactListener(listener_, scene_);
    }
    void stopListening() {
        if (listener_) world().removeContactListener(listener_.get());
        listener_ = nullptr;
    }

    // A listener that records every contact it hears in `heard`, as above.
    static Ref<ContactListener> recorder(std::vector<std::pair<int, int>>& heard,
                                         std::function<bool(PhysicsContact&)> handler = nullptr) {
        auto listener = ContactListener::create();
        listener->onContactBegin = [&heard, handler](PhysicsContact& contact) {
            int a = contact.bodyA()->tag();
            int b = contact.bodyB()->tag();
            heard.emplace_back(std::min(a, b), std::max(a, b));
            return handler ? handler(contact) : true;
        };
        return listener;
    }

    std::vector<std::pair<int, int>> contacts;

  private:
    Scene* scene_ = nullptr;
    Ref<ContactListener> listener_;
};

// The body of `contact` that is not `self`.
inline PhysicsBody* otherBody(PhysicsContact& contact, int selfTag) {
    return contact.bodyA()->tag() == selfTag ? contact.bodyB() : contact.bodyA();
}

}  // namespace physics_testing
