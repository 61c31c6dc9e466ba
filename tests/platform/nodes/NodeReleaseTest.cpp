// The engine runs actions, timers, updates and listeners on a node's behalf
// without owning the node: when its last owner lets go, the node goes, and
// what ran for it goes with it.

#include <gtest/gtest.h>

#include <functional>

#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/runtime/Director.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

namespace {

class WatchedNode final : public Node {
  public:
    explicit WatchedNode(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { destroyed_ = true; }

  private:
    bool& destroyed_;
};

}  // namespace

class NodeReleaseTest : public HeadlessTest {};

TEST_F(NodeReleaseTest, WhatRunsForANodeDoesNotKeepItAlive) {
    Scene* scene = startScene();
    EventDispatcher& dispatcher = Director::instance().eventDispatcher();
    struct Case {
        const char* name;
        bool addedThenRemoved;  // without clean-up
        std::function<void(Node&)> give;
    } cases[] = {
        {"an action, never added", false,
         [](Node& node) {
             node.runAction(MoveBy::create(1, {10, 0}));
         }},
        {"a timer, never added", false,
         [](Node& node) { node.schedule([](float) {}, 0.1f, "tick"); }},
        {"its update, never added", false, [](Node& node) { node.scheduleUpdate(); }},
        {"a touch listener, never added", false,
         [&](Node& node) { dispatcher.addTouchListener(TouchListener::create(), &node); }},
        {"a wheel listener, never added", false,
         [&](Node& node) { dispatcher.addWheelListener(WheelListener::create(), &node); }},
        {"an action, removed without clean-up", true,
         [](Node& node) {
             node.runAction(MoveBy::create(1, {10, 0}));
         }},
        {"a timer, removed without clean-up", true,
         [](Node& node) { node.schedule([](float) {}, 0.1f, "tick"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        {
            auto node = make<WatchedNode>(destroyed);
            c.give(*node);
            if (c.addedThenRemoved) {
                scene->addChild(node);
                stepFrames(2);
                node->removeFromParent(false);
            }
        }
        EXPECT_TRUE(destroyed);
        // Nothing is left that would reach the node.
        stepFrames(10);
    }
}

TEST_F(NodeReleaseTest, ANodeThatLetsItselfGoInsideItsOwnCallbackGoesAfterIt) {
    Scene* scene = startScene();
    struct Case {
        const char* name;
        std::function<void(Node&)> start;
    } cases[] = {
        {"a timer",
         [](Node& node) {
             node.scheduleOnce([&node](float) { node.removeFromParent(false); }, 0, "leave");
         }},
        {"an action",
         [](Node& node) {
             node.runAction(CallFunc::create([&node] { node.removeFromParent(false); }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        auto node = make<WatchedNode>(destroyed);
        scene->addChild(node);
        c.start(*node);
        node.reset();
        stepFrames(2);
        EXPECT_TRUE(destroyed);
        stepFrames(10);
    }
}
