/*
 * Steps timed actions frame by frame and checks the values they leave on a node, both on the way
 * and at the end. An ActionDriver binds one action to one node: a test sets the start state,
 * advances the driver by a number of frames or until it is done, then reads the node. Sixty frames
 * make one second, so 0.1 s is 6 steps. End values are compared with EXPECT_EQ, values on the way
 * often with a tolerance. The second fixture uses the same driver on a sprite and samples its
 * picture after each frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "ActionDriver.h"
#include "platform/action/Animate.h"
#include "platform/action/Blink.h"
#include "platform/action/Fade.h"
#include "platform/action/Jump.h"
#include "platform/action/Move.h"
#include "platform/action/Progress.h"
#include "platform/action/Rotate.h"
#include "platform/action/Scale.h"
#include "platform/action/Skew.h"
#include "platform/action/Tint.h"
#include "platform/nodes/Sprite.h"
#include "platform/widgets/ProgressTimer.h"
#include "support/HeadlessTest.h"

using namespace platform;
using action_testing::ActionDriver;
using testing_support::HeadlessTest;

class IntervalActionsTest : public HeadlessTest {
  protected:
    // gtest builds a new fixture object for each test, so this node starts fresh every time. Tests
    // that loop over cases either set the property they check again or create their own target,
    // because one case's end state would otherwise leak into the next.
    Ref<Node> node = Node::create();
};

TEST_F(IntervalActionsTest, RelativeMoveEndsExactlyOnStartPlusOffset) {
    node->setPosition(204, 10);
    ActionDriver move(MoveBy::create(0.21, {180, -120}), node.get());
    move.stepUntilDone();
    // 0.21 s is 12.6 frames: the thirteenth frame lands exactly.
    EXPECT_EQ(move.frame(), 13);
    // The comparison is exact although the last frame passes the end of the move: 13 frames are
    // about 0.217 s, and the surplus over 0.21 s must not carry the node beyond 204 + 180 and 10 -
    // 120.
    EXPECT_EQ(node->position(), Vec2(384, -110));
}

// Runs two equal relative actions that overlap by half. For the move, the first has added 90 after
// 30 frames (204 to 294); the remaining 90 and the second action's 180 bring the sum to 564. An
// action that wrote start plus progress from its own remembered start would overwrite the other's
// share.
TEST_F(IntervalActionsTest, RelativeActionsOnOneNodeAddUp) {
    struct Case {
        const char* name;
        std::function<Ref<Action>()> make;
        std::function<float(const Node&)> value;
        float start, expected;
    } cases[] = {
        {"move by",
         [] {
             return MoveBy::create(1, {180, 0});
         },
         [](const Node& n) { return n.position().x; }, 204, 564},
        {"jump by",
         [] {
             // Only x is read for this case, so the height of 40 and the three hops do not enter
             // the expected value.
             return JumpBy::create(1, {180, 0}, 40, 3);
         },
         [](const Node& n) { return n.position().x; }, 204, 564},
        {"rotate by", [] { return RotateBy::create(1, 180); },
         [](const Node& n) { return n.rotation(); }, 90, 450},
        {"skew by", [] { return SkewBy::create(1, 0, 180); },
         [](const Node& n) { return n.skewY(); }, 204, 564},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Node::create();
        // The same start value goes into position, rotation and skew, so each case can read
        // whichever property its action changes.
        target->setPosition(c.start, 0);
        target->setRotation(c.start);
        target->setSkewY(c.start);
        ActionDriver first(c.make(), target.get());
        first.stepFrames(30);
        // The second starts half-way and both keep adding their own change.
        ActionDriver second(c.make(), target.get());
        // The first action needs only 30 of these 60 steps. The other 30 reach a driver that has
        // already finished and must change nothing, or the sum would come out too high.
        for (int i = 0; i < 60; ++i) {
            first.stepFrames(1);
            second.stepFrames(1);
        }
        EXPECT_TRUE(first.finished());
        EXPECT_TRUE(second.finished());
        EXPECT_EQ(c.value(*target), c.expected);
    }
}

// An outside change in the middle of a move has to survive it. Half-way the node is at x = 50, the
// shift makes it (57, 3), and the remaining 50 end at (107, 3). Recomputing the position from the
// start would give (100, 0) and lose the shift.
TEST_F(IntervalActionsTest, RelativeMoveKeepsWhatOthersMovedMeanwhile) {
    ActionDriver move(MoveBy::create(1, {100, 0}), node.get());
    move.stepFrames(30);
    EXPECT_FLOAT_EQ(node->position().x, 50);
    node->setPosition(node->position() + Vec2(7, 3));
    move.stepUntilDone();
    EXPECT_EQ(node->position(), Vec2(107, 3));
}

// The checks use exact float equality on values such as 0.1f and 1024.3f, which summing small
// steps would seldom hit. An action therefore has to land on its target value itself in the last
// frame. Each case prepares its own node, so the order of the cases does not matter.
TEST_F(IntervalActionsTest, AbsoluteActionsEndExactlyOnTheirTarget) {
    struct Case {
        const char* name;
        Ref<Action> action;
        std::function<void(Node&)> prepare;
        std::function<void(const Node&)> check;
    } cases[] = {
        {"move to", MoveTo::create(0.3, {0.1f, 1024.3f}),
         [](Node& n) { n.setPosition(333.3f, -7.7f); },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(0.1f, 1024.3f)); }},
        {"scale to, uniform, from zero", ScaleTo::create(0.2, 1.1f), [](Node& n) { n.setScale(0); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 1.1f);
             EXPECT_EQ(n.scaleY(), 1.1f);
         }},
        {"scale to 1.0 after a squash", ScaleTo::create(0.4, 1.0f, 1.0f),
         [](Node& n) { n.setScale(1.0f, 0.4f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 1.0f);
             EXPECT_EQ(n.scaleY(), 1.0f);
         }},
        {"scale by", ScaleBy::create(0.3, 0.9f, 3), [](Node& n) { n.setScale(0.7f, 0.5f); },
         [](const Node& n) {
             EXPECT_EQ(n.scaleX(), 0.7f * 0.9f);
             EXPECT_EQ(n.scaleY(), 1.5f);
         }},
        {"rotate to", RotateTo::create(3, 0), [](Node& n) { n.setRotation(-93.3f); },
         [](const Node& n) { EXPECT_EQ(n.rotation(), 0.0f); }},
        {"skew to", SkewTo::create(0.5, 12.5f, -3), [](Node& n) { n.setSkewX(1.1f); },
         [](const Node& n) {
             EXPECT_EQ(n.skewX(), 12.5f);
             EXPECT_EQ(n.skewY(), -3.0f);
         }},
        {"jump to", JumpTo::create(0.8, {10.3f, -50.7f}, 300, 1),
         [](Node& n) { n.setPosition(385, 559); },
         [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10.3f, -50.7f)); }},
        {"fade to", FadeTo::create(0.3, 77), [](Node& n) { n.setOpacity(200); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"fade in", FadeIn::create(0.1), [](Node& n) { n.setOpacity(0); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
        {"fade out", FadeOut::create(0.2), [](Node& n) { n.setOpacity(255); },
         [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
        {"tint to", TintTo::create(0.25, 243, 109, 5),
         [](Node& n) {
             n.setColor({1, 200, 90});
         },
         [](const Node& n) { EXPECT_EQ(n.color(), Color3(243, 109, 5)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Node::create();
        // The start state has to be in place before the driver gets the node, since the action
        // begins from what it finds there.
        c.prepare(*target);
        ActionDriver driver(c.action, target.get());
        driver.stepUntilDone();
        c.check(*target);
    }
}

// The angle goes from start to target by simple subtraction, not by the shortest way round. From
// 350 to 10 it travels -340 degrees and passes 180 half-way, where a shortest path would turn by
// only 20. From 0 to 720 it makes two full turns and ends on 720, not on 0.
TEST_F(IntervalActionsTest, RotateToTravelsThePlainDifferenceWithoutWrapping) {
    struct Case {
        float from, to, halfWay;
    } cases[] = {{360, -360, 0}, {350, 10, 180}, {-90, 0, -45}, {0, 720, 360}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        node->setRotation(c.from);
        ActionDriver rotate(RotateTo::create(1, c.to), node.get());
        rotate.stepFrames(30);
        EXPECT_NEAR(node->rotation(), c.halfWay, 1e-3);
        rotate.stepUntilDone();
        EXPECT_EQ(node->rotation(), c.to);
    }
}

// Fifteen of 60 frames are a quarter of the way: x is 60 / 4 = 15 and y is -120 / 4 = -30. The
// three actions write different properties of one node, so stepping one driver after the other
// gives the same result as interleaving them.
TEST_F(IntervalActionsTest, StatesInBetweenFollowTheProgress) {
    node->setPosition(0, 0);
    node->setOpacity(255);
    node->setColor({0, 100, 200});
    ActionDriver move(MoveTo::create(1, {60, -120}), node.get());
    ActionDriver fade(FadeOut::create(1), node.get());
    ActionDriver tint(TintTo::create(1, Color3{200, 100, 0}), node.get());
    for (ActionDriver* driver : {&move, &fade, &tint}) driver->stepFrames(15);
    EXPECT_NEAR(node->position().x, 15, 1e-4);
    EXPECT_NEAR(node->position().y, -30, 1e-4);
    // A quarter of the fade leaves 255 * 0.75 = 191.25, which a whole-number opacity cannot hold;
    // the tolerance of 1 allows for either rounding.
    EXPECT_NEAR(node->opacity(), 191, 1);
    EXPECT_EQ(node->color(), Color3(50, 100, 150));
}

// The reverse is made before the forward action has run, so it can depend only on the offsets and
// not on a remembered start. Both last 24 frames, and 12 of them give half of the 2 degrees. The x
// offset is 0, so the x skew of 1.5 has to stay untouched throughout.
TEST_F(IntervalActionsTest, SkewByReverseUndoesTheSkew) {
    node->setSkewX(1.5f);
    auto skew = SkewBy::create(0.4, 0, 2);
    Ref<FiniteTimeAction> back = skew->reverse();
    ASSERT_TRUE(back);
    EXPECT_DOUBLE_EQ(back->duration(), 0.4);

    ActionDriver forward(skew, node.get());
    forward.stepFrames(12);
    EXPECT_NEAR(node->skewY(), 1, 1e-5);
    forward.stepUntilDone();
    EXPECT_EQ(node->skewY(), 2.0f);

    ActionDriver backward(back, node.get());
    backward.stepFrames(12);
    EXPECT_NEAR(node->skewY(), 1, 1e-5);
    backward.stepUntilDone();
    EXPECT_EQ(node->skewY(), 0.0f);
    EXPECT_EQ(node->skewX(), 1.5f);
}

// Plays each action and then its reverse on one node and expects the exact start values back. For
// the scale, x goes 1.5 to 3 to 1.5 and y goes 1.5 to 0.75 to 1.5; the factors 2 and 0.5 have
// exact float inverses, which is what lets EXPECT_EQ hold.
TEST_F(IntervalActionsTest, ReversesOfRelativeActionsReturnToTheStart) {
    struct Case {
        const char* name;
        Ref<FiniteTimeAction> action;
    } cases[] = {
        {"move by", MoveBy::create(0.5, {-10, 33})},
        {"jump by", JumpBy::create(0.5, {40, -7}, 30, 2)},
        {"rotate by", RotateBy::create(0.5, -100)},
        {"scale by", ScaleBy::create(0.5, 2, 0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Node::create();
        target->setPosition(100, 200);
        target->setRotation(30);
        target->setScale(1.5f);
        Ref<FiniteTimeAction> back = c.action->reverse();
        ASSERT_TRUE(back);
        // The temporary driver lives until the end of the statement, so the forward action is over
        // before the reverse starts from where it ended.
        ActionDriver(c.action, target.get()).stepUntilDone();
        ActionDriver(back, target.get()).stepUntilDone();
        EXPECT_EQ(target->position(), Vec2(100, 200));
        EXPECT_EQ(target->rotation(), 30.0f);
        EXPECT_EQ(target->scaleX(), 1.5f);
        EXPECT_EQ(target->scaleY(), 1.5f);
    }
}

// A clone carries the settings of an action but not its progress. It is taken after 10 of the
// original's 30 frames and still needs the full 30 itself; with copied progress it would finish
// after 20. It also has to pick up the start values of its own node rather than those of the
// original's.
TEST_F(IntervalActionsTest, ACloneStartedMidWayDoesWhatItsOriginalDoes) {
    struct Case {
        const char* name;
        Ref<FiniteTimeAction> action;
        bool reverses;
    } cases[] = {
        {"move by", MoveBy::create(0.5, {-10, 33}), true},
        {"move to", MoveTo::create(0.5, {7, 8}), false},
        {"rotate by", RotateBy::create(0.5, -100), true},
        {"rotate to", RotateTo::create(0.5, 720), false},
        {"scale by", ScaleBy::create(0.5, 2, 0.5f), true},
        {"scale to", ScaleTo::create(0.5, 0.25f, 3), false},
        {"skew by", SkewBy::create(0.5, 4, -6), true},
        {"skew to", SkewTo::create(0.5, -4, 6), false},
    };
    // Gathers every property that the cases change into one vector, so a single comparison covers
    // them all.
    auto state = [](const Node& n) {
        return std::vector<float>{n.position().x, n.position().y, n.rotation(), n.scaleX(),
                                  n.scaleY(),     n.skewX(),      n.skewY()};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = Node::create();
        auto second = Node::create();
        for (Node* target : {first.get(), second.get()}) {
            target->setPosition(100, 200);
            target->setRotation(30);
            target->setScale(1.5f);
            target->setSkewX(2);
        }
        ActionDriver original(c.action, first.get());
        original.stepFrames(10);
        ActionDriver copy(c.action->clone(), second.get());
        // typeid on a dereferenced polymorphic object gives its dynamic type, so this fails if
        // clone() returns a plainer base class instead of, say, a MoveBy.
        EXPECT_EQ(typeid(copy.action()), typeid(*c.action));
        original.stepUntilDone();
        copy.stepUntilDone();
        EXPECT_EQ(copy.frame(), 30);
        EXPECT_EQ(state(*second), state(*first));
        // Relative actions have a reverse, while the absolute ones here return null: a target
        // alone does not tell where the node came from.
        EXPECT_EQ(c.action->reverse() != nullptr, c.reverses);
    }
}

// Undoing a scale by 0 would need the factor 1 / 0, so reverse() returns null and callers have to
// check for it.
TEST_F(IntervalActionsTest, ScaleByZeroHasNoReverse) {
    EXPECT_FALSE(ScaleBy::create(1, 0)->reverse());
}

// Samples the height after each frame, so the peak is seen only if it falls on a whole frame. The
// cases allow that: 1, 10 and 2 jumps take 60, 6 and 30 frames, with peaks after 30, 3 and 15. A
// new case needs a jump count that divides 60 into an even number of frames.
TEST_F(IntervalActionsTest, JumpPeaksAtItsHeightAndLandsBetweenJumps) {
    struct Case {
        const char* name;
        Vec2 offset;
        float height;
        int jumps;
    } cases[] = {
        {"one jump in place", {0, 0}, 300, 1},
        {"ten jumps in place", {0, 0}, 25, 10},
        {"two jumps along x", {120, 0}, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto target = Node::create();
        target->setPosition(10, 20);
        ActionDriver jump(JumpBy::create(1, c.offset, c.height, c.jumps), target.get());
        float highest = 0;
        int landings = 0;
        const int frames = 60;
        for (int i = 1; i <= frames; ++i) {
            jump.stepFrames(1);
            // Height is measured from the start y of 20. This works because no case has a y
            // offset; with one, the landings would no longer be at 0.
            float above = target->position().y - 20;
            highest = std::max(highest, above);
            // Each jump takes 60 / jumps frames here: at its end the node is down.
            if (i % (frames / c.jumps) == 0) {
                EXPECT_NEAR(above, 0, 1e-3) << "frame " << i;
                ++landings;
            }
            // Along x the jump is a plain even move: with an offset of 120 the node advances 2
            // units per frame, whatever its height.
            EXPECT_NEAR(target->position().x, 10 + c.offset.x * i / frames, 1e-3);
        }
        EXPECT_TRUE(jump.finished());
        EXPECT_EQ(landings, c.jumps);
        EXPECT_NEAR(highest, c.height, 1e-3);
        EXPECT_EQ(target->position(), Vec2(10, 20) + c.offset);
    }
}

// A blink gives back the visibility it found, whether it runs out or is stopped, and whichever
// phase it is in. Frame 2 falls in the hidden half of the first blink and frame 5 in the shown
// half, so for each start state one stopped case ends in the opposite phase and needs a real
// restore.
TEST_F(IntervalActionsTest, BlinkRestoresTheOriginalVisibility) {
    struct Case {
        const char* name;
        bool visible;
        int framesBeforeStop;  // 0: runs to its end
    } cases[] = {
        {"visible, finished", true, 0},       {"hidden, finished", false, 0},
        {"visible, stopped hidden", true, 2}, {"visible, stopped shown", true, 5},
        {"hidden, stopped shown", false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setVisible(c.visible);
        // Four blinks over 0.4 s, 6 frames each: hidden first, then shown.
        ActionDriver blink(Blink::create(0.4, 4), node.get());
        int changes = 0;
        bool last = c.visible;
        // The 1000 only bounds the loop, so a blink that never finishes makes the test fail at
        // frame 24's check instead of hanging.
        int limit = c.framesBeforeStop ? c.framesBeforeStop : 1000;
        for (int i = 0; i < limit && !blink.finished(); ++i) {
            blink.stepFrames(1);
            if (node->isVisible() != last) ++changes;
            last = node->isVisible();
        }
        if (c.framesBeforeStop) {
            EXPECT_EQ(node->isVisible(), c.framesBeforeStop == 5) << "mid-blink state";
            blink.stop();
        } else {
            EXPECT_EQ(blink.frame(), 24);
            // Four hidden and four shown phases give eight changes for a visible node. One that
            // starts hidden sees no change at its first phase, so seven is the bound that holds
            // for both.
            EXPECT_GE(changes, 7);
        }
        EXPECT_EQ(node->isVisible(), c.visible);
    }
}

TEST_F(IntervalActionsTest, ProgressActionsSweepThePercentage) {
    auto timer = ProgressTimer::create(Sprite::create());
    timer->setPercentage(100);
    ActionDriver down(ProgressTo::create(10, 0), timer.get());
    down.stepFrames(300);
    EXPECT_NEAR(timer->percentage(), 50, 1e-3);
    down.stepUntilDone();
    EXPECT_EQ(timer->percentage(), 0);

    auto fromTo = ProgressFromTo::create(1, 20, 80);
    ActionDriver up(fromTo, timer.get());
    up.stepFrames(1);
    // The timer stands at 0 here, yet the first frame shows 20 + 60 / 60 = 21: the action starts
    // from its own 20 and ignores the current percentage.
    EXPECT_NEAR(timer->percentage(), 21, 1e-3);
    up.stepUntilDone();
    EXPECT_EQ(timer->percentage(), 80);
    // The reverse swaps the two ends and sweeps from 80 back to 20.
    ActionDriver(fromTo->reverse(), timer.get()).stepUntilDone();
    EXPECT_EQ(timer->percentage(), 20);
}

// A node that is no ProgressTimer has no percentage to change. The action still takes its 6
// frames, so a sequence around it would keep its timing.
TEST_F(IntervalActionsTest, ProgressOnAPlainNodeOnlyTakesItsTime) {
    ActionDriver progress(ProgressTo::create(0.1, 0), node.get());
    progress.stepUntilDone();
    EXPECT_EQ(progress.frame(), 6);
}

class AnimateTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        for (const char* name : {"own.png", "a.png", "b.png", "c.png"}) makePicture(name, 8, 4);
        sprite = Sprite::create("own.png");
    }
    // The sprite's picture after each frame, until the animation ends.
    std::vector<std::string> picturesPerFrame(Ref<Action> animate) {
        std::vector<std::string> pictures;
        ActionDriver driver(std::move(animate), sprite.get());
        // Entry k holds the picture after frame k + 1, and the last entry is read after the action
        // has ended. The loop relies on the animation being finite.
        while (!driver.finished()) {
            driver.stepFrames(1);
            pictures.push_back(sprite->pictureFile());
        }
        return pictures;
    }
    static std::vector<std::string> repeated(const std::string& name, int frames) {
        return std::vector<std::string>(static_cast<size_t>(frames), name);
    }
    static std::vector<std::string> joined(std::vector<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    Ref<Sprite> sprite;
};

// Each picture lasts 6 frames, and a switch shows in the very frame that reaches its time. So
// b.png appears in frame 6 and c.png in frame 12, which leaves 5, 6 and 7 entries; the last
// picture also keeps the final frame.
TEST_F(AnimateTest, SwapsPicturesAtTheFrameTimes) {
    auto animate = Animate::create({{"a.png", "b.png", "c.png"}, 0.1, 1, false});
    ASSERT_TRUE(animate);
    EXPECT_DOUBLE_EQ(animate->duration(), 0.3);
    EXPECT_EQ(picturesPerFrame(animate),
              joined({repeated("a.png", 5), repeated("b.png", 6), repeated("c.png", 7)}));
    EXPECT_EQ(sprite->pictureFile(), "c.png");
    EXPECT_EQ(sprite->contentSize(), Size(8, 4));
}

TEST_F(AnimateTest, LoopsAndRestoresTheOriginalPictureWhenAsked) {
    auto animate = Animate::create({{"a.png", "b.png"}, 0.05, 2, true});
    ASSERT_TRUE(animate);
    EXPECT_DOUBLE_EQ(animate->duration(), 0.2);
    std::vector<std::string> pictures = picturesPerFrame(animate);
    ASSERT_EQ(pictures.size(), 12u);
    // At 3 frames per picture the switches fall on frames 3, 6 and 9. Entries 3, 6 and 9 are
    // frames 4, 7 and 10, one past each switch.
    EXPECT_EQ(pictures[0], "a.png");
    EXPECT_EQ(pictures[3], "b.png");
    EXPECT_EQ(pictures[6], "a.png");
    EXPECT_EQ(pictures[9], "b.png");
    // The last entry is taken after the stop.
    EXPECT_EQ(pictures[11], "own.png");
}

TEST_F(AnimateTest, StoppingEarlyRestoresOnlyWhenAsked) {
    for (bool restore : {false, true}) {
        SCOPED_TRACE(restore);
        // The pass without restoring leaves b.png on the shared sprite, so the original is set
        // again for the next pass.
        sprite->setTexture("own.png");
        ActionDriver driver(Animate::create({{"a.png", "b.png"}, 0.1, 1, restore}), sprite.get());
        driver.stepFrames(7);
        EXPECT_EQ(sprite->pictureFile(), "b.png");
        driver.stop();
        EXPECT_EQ(sprite->pictureFile(), restore ? "own.png" : "b.png");
    }
}

// The reversed order keeps the same 5, 6, 7 timing, because the split depends on the position in
// the list and not on the picture.
TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    auto animate = Animate::create({{"a.png", "b.png", "c.png"}, 0.1, 1, false});
    EXPECT_EQ(picturesPerFrame(animate->reverse()),
              joined({repeated("c.png", 5), repeated("b.png", 6), repeated("a.png", 7)}));
}

// With no picture to show, create() returns null instead of an action.
TEST_F(AnimateTest, EmptyAnimationIsRefused) {
    EXPECT_FALSE(Animate::create({{}, 0.1, 1, false}));
}

TEST_F(AnimateTest, OnAPlainNodeOnlyTakesItsTime) {
    auto node = Node::create();
    ActionDriver driver(Animate::create({{"a.png"}, 0.1, 1, true}), node.get());
    driver.stepUntilDone();
    EXPECT_EQ(driver.frame(), 6);
}
