/*
 * Checks the handle that runAction returns: what stopping by it does once the run is over or the
 * node is gone, and what happens when one action object is run a second time. Each test puts its
 * nodes into a headless scene and advances it with stepFrames. A log sink set in SetUp collects
 * the lines that are logged, so a refused start can be told by its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/action/Move.h"
#include "platform/runtime/Log.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class ActionHandleTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = startScene();
        // The sink captures the fixture, so TearDown has to replace it before logLines is
        // destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink({});
        HeadlessTest::TearDown();
    }
    // The local reference ends with this method; the raw pointer relies on the scene holding the
    // node.
    Node* addNode() {
        auto node = Node::create();
        scene->addChild(node);
        return node.get();
    }

    Scene* scene = nullptr;
    std::vector<std::string> logLines;
};

TEST_F(ActionHandleTest, AHandleOfARunThatIsOverStopsNothing) {
    Node* node = addNode();
    ActionHandle finished = node->runAction(MoveBy::create(0.05, {10, 0}));
    ActionHandle stopped = node->runAction(MoveBy::create(1, {0, 10}));
    node->stopAction(stopped);
    // At 60 frames a second the 0.05 s move takes three frames, so five leave room for it to end.
    // The other run was stopped by its handle.
    stepFrames(5);
    ASSERT_EQ(node->numberOfRunningActions(), 0u);

    // The actions of both runs are gone; a new one may sit where they were.
    ActionHandle running = node->runAction(MoveBy::create(1, {100, 0}));
    node->stopAction(finished);
    node->stopAction(stopped);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    EXPECT_NE(running, finished);

    // A handle stops its run on its own node only.
    addNode()->stopAction(running);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAction(running);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(ActionHandleTest, AHandleOutlivesItsNode) {
    ActionHandle run;
    {
        auto gone = Node::create();
        run = gone->runAction(MoveBy::create(1, {10, 0}));
        ASSERT_TRUE(run);
    }
    Node* node = addNode();
    ActionHandle other = node->runAction(MoveBy::create(1, {10, 0}));
    // The node of this run ended with the block above. Its handle must not hit the other run,
    // though that one has the same duration and distance.
    node->stopAction(run);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAction(other);
    // Two more frames give anything left over from the destroyed node's run a chance to show
    // itself.
    stepFrames(2);
}

TEST_F(ActionHandleTest, AnActionThatIsRunningIsNotStartedAgain) {
    struct Case {
        const char* name;
        bool onAnotherNode;
    } cases[] = {{"on another node", true}, {"on its own node", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        Node* first = addNode();
        Node* second = addNode();
        auto move = MoveBy::create(0.1, {60, 0});
        ASSERT_TRUE(first->runAction(move));
        // Two frames are a third of the 0.1 s move, so it is still under way when it is run again.
        stepFrames(2);
        ActionHandle again = (c.onAnotherNode ? second : first)->runAction(move);
        EXPECT_FALSE(again);
        EXPECT_EQ(logLines, std::vector<std::string>{
                                "runAction: the action is already running; run a clone of it "
                                "instead"});
        // Ten more frames let the first run end. An x of 60 shows that the refused start neither
        // restarted the move nor added to it, and the second node has not moved at all.
        stepFrames(10);
        EXPECT_EQ(first->position(), Vec2(60, 0));
        EXPECT_EQ(second->position(), Vec2(0, 0));
    }
}

TEST_F(ActionHandleTest, AnActionThatEndedMayRunAgain) {
    Node* first = addNode();
    Node* second = addNode();
    auto move = MoveBy::create(0.1, {60, 0});
    first->runAction(move);
    // The move takes six frames; the seventh is a margin, so the action has ended before it is run
    // on the second node.
    stepFrames(7);
    EXPECT_TRUE(second->runAction(move));
    stepFrames(7);
    EXPECT_EQ(first->position(), Vec2(60, 0));
    EXPECT_EQ(second->position(), Vec2(60, 0));
    EXPECT_TRUE(logLines.empty());
}
