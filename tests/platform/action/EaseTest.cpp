/*
 * Checks the easing curves first as plain functions and then through the actions that apply them
 * to moves, scales, fades and tints. Most actions here last one second and are stepped at 60
 * frames a second, so frame n stands at t = n / 60 on the curve and the expected value follows
 * from it. End values are compared exactly, points on the way with a tolerance. The cases of a
 * test share the fixture's node, so its starting state is set before each run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "ActionDriver.h"
#include "platform/action/Ease.h"
#include "platform/action/Fade.h"
#include "platform/action/Move.h"
#include "platform/action/Scale.h"
#include "platform/action/Tint.h"
#include "support/HeadlessTest.h"

using namespace platform;
using action_testing::ActionDriver;
using testing_support::HeadlessTest;

TEST(EaseCurveTest, StandardCurvesAtTheirKeyPoints) {
    struct Case {
        const char* name;
        std::function<float(float)> curve;
        float quarter, half;
    } cases[] = {
        {"back in", easing::backIn, -0.0641366f, -0.0876975f},
        {"back out", easing::backOut, 0.8174097f, 1.0876975f},
        {"back in-out", easing::backInOut, -0.0996818f, 0.5f},
        {"exponential in", easing::exponentialIn, 0.0055243f, 0.03125f},
        {"exponential out", easing::exponentialOut, 0.8232233f, 0.96875f},
        {"exponential in-out", easing::exponentialInOut, 0.015625f, 0.5f},
        {"sine in", easing::sineIn, 0.0761205f, 0.2928932f},
        {"sine out", easing::sineOut, 0.3826834f, 0.7071068f},
        {"power in, rate 2", [](float t) { return easing::powerIn(t, 2); }, 0.0625f, 0.25f},
        {"power out, rate 2", [](float t) { return easing::powerOut(t, 2); }, 0.5f, 0.7071068f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends must be exact, which a bare formula does not give everywhere: the exponential
        // ease in, 2^(10(t - 1)), is about 0.001 at t = 0. At one half it yields 2^-5, the 0.03125
        // of the table.
        EXPECT_EQ(c.curve(0), 0.0f);
        EXPECT_NEAR(c.curve(0.25f), c.quarter, 2e-6);
        EXPECT_NEAR(c.curve(0.5f), c.half, 2e-6);
        EXPECT_EQ(c.curve(1), 1.0f);
    }
}

class EaseTest : public HeadlessTest {
  protected:
    // The node's x after each frame of `action`, starting at x = `start`.
    std::vector<float> xPerFrame(Ref<Action> action, float start = 0) {
        // Set before the driver exists, because its constructor starts the action, and a move
        // takes its starting point from the node at that moment.
        node->setPosition(start, 0);
        std::vector<float> xs;
        ActionDriver driver(std::move(action), node.get());
        // Ends only with an action that finishes by itself, so an endless one must not be passed
        // in. The last entry is the position in the finishing frame.
        while (!driver.finished()) {
            driver.stepFrames(1);
            xs.push_back(node->position().x);
        }
        return xs;
    }
    Ref<Node> node = Node::create();
};

TEST_F(EaseTest, EasedMoveFollowsTheCurveAndEndsExactly) {
    struct Case {
        const char* name;
        Ref<Action> action;
        float halfWay;
    } cases[] = {
        {"back out", EaseBackOut::create(MoveBy::create(1, {100, 0})), 108.76975f},
        {"back in", EaseBackIn::create(MoveTo::create(1, {100, 0})), -8.76975f},
        {"exponential in-out", EaseExponentialInOut::create(MoveBy::create(1, {100, 0})), 50},
        {"sine out", EaseSineOut::create(MoveBy::create(1, {100, 0})), 70.71068f},
        {"ease out, rate 2", EaseOut::create(MoveTo::create(1, {100, 0}), 2), 70.71068f},
        {"ease in, rate 3", EaseIn::create(MoveBy::create(1, {100, 0}), 3), 12.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> xs = xPerFrame(c.action);
        ASSERT_EQ(xs.size(), 60u);
        // Index 29 is the 30th frame, t = 0.5. Ease in with rate 3 gives 0.5^3 = 0.125 there, so x
        // is 12.5; back out gives 1.0877 and is already past its target.
        EXPECT_NEAR(xs[29], c.halfWay, 1e-3);
        EXPECT_EQ(xs.back(), 100.0f);
    }
}

TEST_F(EaseTest, BackOutOvershootsThenSettles) {
    node->setScale(0.4f);
    std::vector<float> scales;
    ActionDriver driver(EaseBackOut::create(ScaleTo::create(0.4, 1.0f)), node.get());
    while (!driver.finished()) {
        driver.stepFrames(1);
        scales.push_back(node->scale());
    }
    // The action takes 24 frames. At the twelfth, back out is at 1.0877, which makes the scale 0.4
    // + 0.6 * 1.0877, about 1.053, so a peak above 1.05 is certain to be sampled.
    EXPECT_GT(*std::max_element(scales.begin(), scales.end()), 1.05f);
    EXPECT_EQ(scales.back(), 1.0f);
}

TEST_F(EaseTest, OvershootingColourAndOpacityStickAtTheirLimits) {
    struct Case {
        const char* name;
        Ref<Action> action;
        std::function<float(float)> curve;
        float start, end;
        std::function<uint8_t(const Node&)> value;
    } cases[] = {
        {"fade in, back out", EaseBackOut::create(FadeIn::create(1)), easing::backOut, 0, 255,
         [](const Node& n) { return n.opacity(); }},
        {"fade out, back in", EaseBackIn::create(FadeOut::create(1)), easing::backIn, 255, 0,
         [](const Node& n) { return n.opacity(); }},
        {"tint, back in-out", EaseBackInOut::create(TintTo::create(1, Color3{255, 0, 0})),
         easing::backInOut, 0, 255, [](const Node& n) { return n.color().r; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Opacity and red are both set for each case, though a case reads only one of them.
        node->setOpacity(static_cast<uint8_t>(c.start));
        node->setColor({static_cast<uint8_t>(c.start), 0, 0});
        ActionDriver driver(c.action, node.get());
        int beyondLimits = 0;
        while (!driver.finished()) {
            driver.stepFrames(1);
            // Each action lasts one second, so the frame number over 60 is the point on the curve.
            float unclamped = c.start + (c.end - c.start) * c.curve(driver.frame() / 60.0f);
            if (unclamped < 0 || unclamped > 255) ++beyondLimits;
            // Back out at one half asks for 255 * 1.0877, about 277, which would wrap to 21 in a
            // byte; the node has to show 255 instead. The tolerance of 1 covers rounding to whole
            // steps.
            EXPECT_NEAR(c.value(*node), std::clamp(unclamped, 0.0f, 255.0f), 1)
                << "frame " << driver.frame();
        }
        // Makes sure that the curve really left the range for several frames, as otherwise the
        // limits would not have been tested.
        EXPECT_GT(beyondLimits, 3);
        EXPECT_EQ(c.value(*node), c.end);
    }
}

TEST_F(EaseTest, ReversedEasingMirrorsTheCurve) {
    struct Case {
        const char* name;
        Ref<FiniteTimeAction> eased;
    } cases[] = {
        {"back in", EaseBackIn::create(MoveBy::create(1, {100, 0}))},
        {"back out", EaseBackOut::create(MoveBy::create(1, {100, 0}))},
        {"back in-out", EaseBackInOut::create(MoveBy::create(1, {100, 0}))},
        {"exponential in", EaseExponentialIn::create(MoveBy::create(1, {100, 0}))},
        {"exponential out", EaseExponentialOut::create(MoveBy::create(1, {100, 0}))},
        {"exponential in-out", EaseExponentialInOut::create(MoveBy::create(1, {100, 0}))},
        {"sine in", EaseSineIn::create(MoveBy::create(1, {100, 0}))},
        {"sine out", EaseSineOut::create(MoveBy::create(1, {100, 0}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // To retrace the path, the reverse must stand at time t where the original stood at 1 - t.
        // An ease in therefore needs the matching ease out: 100 - 100 * out(t) equals 100 * in(1 -
        // t).
        Ref<FiniteTimeAction> back = c.eased->reverse();
        ASSERT_TRUE(back);
        std::vector<float> forward = xPerFrame(c.eased);
        std::vector<float> backward = xPerFrame(back, 100);
        // Played backwards, the reverse retraces the forward path.
        ASSERT_EQ(backward.size(), 60u);
        // Entry i holds the position after frame i + 1, so the first backward entry matches the
        // forward one after frame 59, index 58. The last backward entry has no partner, as the
        // forward list leaves out its starting point; it is compared with 0 below.
        for (size_t i = 0; i + 1 < forward.size(); ++i) {
            EXPECT_NEAR(backward[i], forward[forward.size() - 2 - i], 1e-3) << "frame " << i;
        }
        EXPECT_EQ(backward.back(), 0.0f);
    }
}

TEST_F(EaseTest, CloneEasesACopyOfTheInnerAction) {
    auto eased = EaseSineOut::create(MoveBy::create(1, {100, 0}));
    Ref<Action> copy = eased->clone();
    // The clone must keep its own easing type, not just be some action.
    auto* copied = dynamic_cast<EaseSineOut*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The inner action carries the state of its run, so a shared one would tie the copy to the
    // original.
    EXPECT_NE(copied->inner(), eased->inner());
    // Both runs start from x = 0 and take the same steps, so the positions must be equal without a
    // tolerance.
    EXPECT_EQ(xPerFrame(copy), xPerFrame(eased));
}
