/*
 * Runs actions through a live scene: nodes are added to it, given actions with runAction, and
 * advanced by stepping whole frames. This covers what a single driven action cannot show, namely
 * when callbacks fire, how composites end, and what happens if a node leaves the scene while its
 * own actions run. Each test starts from a scene made in SetUp, and frame numbers are counted from
 * a mark on the Director's counter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/action/Animate.h"
#include "platform/action/Blink.h"
#include "platform/action/DelayTime.h"
#include "platform/action/Instant.h"
#include "platform/action/Move.h"
#include "platform/action/Repeat.h"
#include "platform/action/Scale.h"
#include "platform/action/Sequence.h"
#include "platform/action/Spawn.h"
#include "platform/nodes/Sprite.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

namespace {

// Tells when it is destroyed, so a test can see that nothing holds it.
class WatchedNode final : public Node {
  public:
    explicit WatchedNode(bool& destroyed) : destroyed_(destroyed) {}
    ~WatchedNode() override { destroyed_ = true; }

  private:
    // Refers to a flag owned by the test. The destructor writes through it, so the flag has to
    // outlive the node.
    bool& destroyed_;
};

}  // namespace

class RunningSceneTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        scene = startScene();
    }
    // Frames stepped since the last call of `mark`.
    void mark() { marked = Director::instance().frameCount(); }
    int sinceMark() const { return static_cast<int>(Director::instance().frameCount() - marked); }

    Scene* scene = nullptr;
    // The Director's count at the last mark(). Differences are used because the counter need not
    // be at zero when a test begins.
    uint64_t marked = 0;
};

TEST_F(RunningSceneTest, SequenceCallsBackInTheFrameItsMoveEnds) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<int> calls;
    mark();
    node->runAction(Sequence::create(MoveBy::create(0.1, {180, 0}),
                                     CallFunc::create([&] { calls.push_back(sinceMark()); })));
    stepFrames(10);
    // The move lasts 6 frames, and the callback has to come in that sixth frame, not one later.
    // Comparing the whole list also shows that it is called just once in the 10 frames.
    EXPECT_EQ(calls, std::vector<int>{6});
    EXPECT_EQ(node->position().x, 180);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(RunningSceneTest, TwoMovesOnOneNodeCompose) {
    auto node = Node::create();
    node->setPosition(204, 0);
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {180, 0}));
    stepFrames(30);
    node->runAction(MoveBy::create(1, {180, 0}));
    // The second move ends 90 frames after the first began, and 30 + 70 = 100 frames cover both:
    // 204 + 180 + 180 = 564.
    stepFrames(70);
    EXPECT_EQ(node->position().x, 564);
}

// A node may be removed by a step of the very action that is running on it. Whatever comes after
// the removal, be it the next step, a parallel branch or another round, must not run, and the node
// has to be destroyed. The delays of 0.05 s are 3 frames, well inside the 10 stepped.
TEST_F(RunningSceneTest, RemovalFromInsideACompositeIsSafe) {
    struct Case {
        const char* name;
        std::function<Ref<Action>(Node*, std::function<void()>)> make;
    } cases[] = {
        {"remove-self then callback",
         [](Node*, std::function<void()> after) {
             return Sequence::create(MoveBy::create(0.05, {1, 0}), RemoveSelf::create(),
                                     CallFunc::create(after));
         }},
        {"callback removing the node",
         [](Node* node, std::function<void()> after) {
             // The lambda keeps a plain pointer, so the callback itself does not hold the node
             // alive.
             return Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                     CallFunc::create(after), MoveBy::create(1, {1, 0}));
         }},
        {"inside a spawn",
         [](Node*, std::function<void()> after) {
             return Spawn::create(
                 Sequence::create(DelayTime::create(0.05), RemoveSelf::create()),
                 Sequence::create(DelayTime::create(0.05), CallFunc::create(after)),
                 MoveBy::create(1, {1, 0}));
         }},
        {"inside a repeat forever",
         [](Node*, std::function<void()> after) {
             return RepeatForever::create(Sequence::create(
                 DelayTime::create(0.05), RemoveSelf::create(), CallFunc::create(after)));
         }},
        {"inside a repeat",
         [](Node*, std::function<void()> after) {
             return Repeat::create(Sequence::create(DelayTime::create(0.05), RemoveSelf::create(),
                                                    CallFunc::create(after)),
                                   3);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool destroyed = false;
        int after = 0;
        // A Ref held here would keep the node alive and leave `destroyed` false. After the frames
        // are stepped the pointer must not be used any more.
        Node* node = new WatchedNode(destroyed);
        scene->addChild(node);
        node->runAction(c.make(node, [&] { ++after; }));
        // A second action on the node is stopped by the clean-up too.
        node->runAction(Blink::create(1, 5));
        stepFrames(10);
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(after, 0);
        EXPECT_EQ(scene->childrenCount(), 0u);
    }
}

TEST_F(RunningSceneTest, PictureShowsFromTheNextFrameAndStays) {
    makePicture("char_1.png", 10, 10);
    makePicture("char_2.png", 10, 10);
    auto sprite = Sprite::create("char_1.png");
    scene->addChild(sprite);
    int ended = -1;
    mark();
    sprite->runAction(Sequence::create(Animate::create({{"char_2.png"}, 0.1, 1, false}),
                                       DelayTime::create(0.1),
                                       CallFunc::create([&] { ended = sinceMark(); })));
    // Starting the action changes nothing yet; the picture is swapped with the first frame.
    EXPECT_EQ(sprite->pictureFile(), "char_1.png");
    stepFrames(1);
    EXPECT_EQ(sprite->pictureFile(), "char_2.png");
    stepFrames(20);
    // Six frames of picture and six of delay make 12. The animation does not restore, so
    // char_2.png stays through the delay and afterwards.
    EXPECT_EQ(ended, 12);
    EXPECT_EQ(sprite->pictureFile(), "char_2.png");
}

TEST_F(RunningSceneTest, StoppedBlinkGivesBackVisibility) {
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(RepeatForever::create(Blink::create(2, 4)));
    stepFrames(3);
    // One blink takes 30 frames here, so frame 3 is in its hidden part. Otherwise the check after
    // the stop would prove nothing.
    ASSERT_FALSE(node->isVisible());
    node->stopAllActions();
    EXPECT_TRUE(node->isVisible());
}

// The endless repeat counts as one action however many rounds it has made. A round is 12 + 12 = 24
// frames, so each check falls on its end, where the scale has to be exactly 1.0 without any drift
// from round to round.
TEST_F(RunningSceneTest, EndlessPulseIsOneRunningAction) {
    auto button = Node::create();
    button->setScale(0);
    scene->addChild(button);
    button->runAction(RepeatForever::create(
        Sequence::create(ScaleTo::create(0.2, 1.1f), ScaleTo::create(0.2, 1.0f))));
    for (int i = 0; i < 5; ++i) {
        stepFrames(24);
        EXPECT_EQ(button->numberOfRunningActions(), 1u);
        EXPECT_EQ(button->scale(), 1.0f) << "after cycle " << i + 1;
    }
}
