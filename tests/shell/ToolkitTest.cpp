/*
 * Checks the small helpers shared by the screens: sprite placement, the random range, the shake,
 * the button effects and the picture change. The actions are attached to a node in a running scene
 * and move on only when frames are stepped, at 60 to the second, so durations can be checked to
 * the exact frame. The random cases seed the generator first and therefore repeat exactly,
 * including draws chosen from the very top of its range.
 */
#include <gtest/gtest.h>

#include "platform/action/Instant.h"
#include "platform/action/Sequence.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Clock.h"
#include "shell/FShake.h"
#include "shell/ImageChangeAction.h"
#include "shell/ScreenToolkit.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class ToolkitTest : public HeadlessTest {};

TEST_F(ToolkitTest, CreateSpritePlacesExactlyWithTagAndZ) {
    setWindow(1080, 1920, ResolutionPolicy::FixedWidth);
    auto parent = Node::create();
    Sprite* sprite = createSprite(parent.get(), makePicture("coin.png", 40, 40), {10, 20}, 7, 3);
    EXPECT_EQ(sprite->parent(), parent.get());
    EXPECT_EQ(sprite->position(), Vec2(10, 20)) << "no window scaling";
    EXPECT_EQ(sprite->tag(), 7);
    EXPECT_EQ(sprite->localZOrder(), 3);
}

TEST(FgRangeRandTest, StaysInsideTheHalfOpenRange) {
    Clock::seedRand48(1798000000);
    // Each starts at the opposite end of the range, so the first values drawn replace them.
    float lowest = 4, highest = -4;
    for (int i = 0; i < 100000; ++i) {
        float value = fgRangeRand(-4, 4);
        ASSERT_GE(value, -4.0f);
        ASSERT_LT(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // With 100000 draws over a width of 8, about 125 fall into the last 0.01 at either end, so
    // both ends are sure to be reached.
    EXPECT_LT(lowest, -3.99f);
    EXPECT_GT(highest, 3.99f);
}

namespace {

// A seed whose first draw of the 48-bit generator is `draw`: the state
// before that draw, worked back through the generator's step (its
// multiplier is odd, so it has an inverse modulo 2^48).
int64_t seedForFirstDraw(int64_t draw) {
    constexpr uint64_t kMultiplier = 0x5DEECE66DULL, kIncrement = 0xB, kMask = (1ULL << 48) - 1;
    uint64_t inverse = kMultiplier;
    // An odd number is its own inverse modulo 8, which gives 3 correct low bits to start with.
    // Each round doubles them: 6, 12, 24, 48, so the fourth already covers the 48 bits needed.
    for (int i = 0; i < 6; ++i) inverse = (inverse * (2 - kMultiplier * inverse)) & kMask;
    // A seed fixes the state's low 16 bits, and so the next state's too.
    uint64_t low = (kMultiplier * 0x330E + kIncrement) & 0xFFFF;
    // A draw is the top 31 of the 48 bits, hence the shift by 17. Bit 16 lies below the draw and
    // stays 0.
    uint64_t next = (static_cast<uint64_t>(draw) << 17) | low;
    uint64_t state = (inverse * (next - kIncrement)) & kMask;
    // Seeding fills in the low 16 bits by itself, so the seed is what lies above them.
    return static_cast<int64_t>(state >> 16);
}

}  // namespace

TEST(FgRangeRandTest, TheHighestDrawsStayBelowTheTop) {
    const std::pair<float, float> ranges[] = {{-4, 4}, {0, 1}, {-0.5f, 0.5f}, {100, 101}, {-1, 3}};
    // Floats just below 2^31 are 128 apart, so a draw from 2^31 - 64 upwards becomes 2^31 when
    // converted to float. Scaled without care, it would yield max itself, which the half-open
    // range excludes.
    for (int64_t draw = (1LL << 31) - 256; draw < (1LL << 31); ++draw) {
        int64_t seed = seedForFirstDraw(draw);
        Clock::seedRand48(seed);
        ASSERT_EQ(Clock::rand48(), draw);
        for (auto [min, max] : ranges) {
            // Each call uses up a draw, so the generator is set back for every range.
            Clock::seedRand48(seed);
            float value = fgRangeRand(min, max);
            ASSERT_LT(value, max) << "draw " << draw << " in [" << min << ", " << max << ")";
            ASSERT_GE(value, min);
        }
    }
}

TEST_F(ToolkitTest, ShakeMovesEveryFrameAndLeavesTheTargetWhereItWas) {
    Scene* scene = startScene();
    auto layer = Node::create();
    layer->setPosition(5, 7);
    scene->addChild(layer);
    Clock::seedRand48(99);
    layer->runAction(FShake::actionWithDuration(0.4f, 4));
    int moved = 0;
    Vec2 last = layer->position();
    // 0.4 s are 24 frames, so the shake is still running in all 23 of these, and the two steps
    // after the loop take it past its end.
    for (int frame = 0; frame < 23; ++frame) {
        stepFrames(1);
        Vec2 now = layer->position();
        if (now != last) ++moved;
        EXPECT_LE(std::abs(now.x - 5), 4.0f);
        EXPECT_LE(std::abs(now.y - 7), 4.0f);
        last = now;
    }
    // Leaves room for a few frames in which the random offset hardly changes.
    EXPECT_GE(moved, 20);
    stepFrames(2);
    EXPECT_EQ(layer->numberOfRunningActions(), 0u);
    EXPECT_NEAR(layer->position().x, 5, 1e-4);
    EXPECT_NEAR(layer->position().y, 7, 1e-4);
}

TEST_F(ToolkitTest, TwoShakesStackAndBothUnwind) {
    Scene* scene = startScene();
    auto layer = Node::create();
    scene->addChild(layer);
    layer->runAction(FShake::actionWithDuration(0.4f, 4));
    stepFrames(5);
    // The second shake starts on a layer that the first has already displaced. Each must take back
    // its own offset: going back to the position found at its start would leave the first one's
    // offset behind.
    ActionHandle second = layer->runAction(FShake::actionWithDuration(0.2f, 4, 0));
    stepFrames(3);
    // Stopped after 3 of its 12 frames, so the unwinding has to work on an early stop as well.
    layer->stopAction(second);
    stepFrames(30);
    EXPECT_NEAR(layer->position().x, 0, 1e-4);
    EXPECT_NEAR(layer->position().y, 0, 1e-4);
}

TEST_F(ToolkitTest, JellyEffectRunsForSixTenthsAndEndsAtFullScale) {
    Scene* scene = startScene();
    auto button = Node::create();
    scene->addChild(button);
    SmartJellyEffect(button.get());
    stepFrames(12);
    EXPECT_FLOAT_EQ(button->scaleY(), 0.4f);
    EXPECT_EQ(button->numberOfRunningActions(), 1u) << "a second tap is ignored meanwhile";
    stepFrames(23);
    EXPECT_EQ(button->numberOfRunningActions(), 1u);
    // 12 + 23 + 1 = 36 frames, which is 0.6 s; one frame earlier the action was still there.
    stepFrames(1);
    EXPECT_EQ(button->numberOfRunningActions(), 0u);
    EXPECT_EQ(button->scaleX(), 1.0f);
    EXPECT_EQ(button->scaleY(), 1.0f);
}

TEST_F(ToolkitTest, PulseNeverEnds) {
    Scene* scene = startScene();
    auto play = Node::create();
    scene->addChild(play);
    ScaleInOutEffect(play.get());
    stepFrames(12);
    EXPECT_FLOAT_EQ(play->scale(), 1.1f);
    stepFrames(12);
    EXPECT_FLOAT_EQ(play->scale(), 1.0f);
    // One pulse takes 24 frames, so 600 frames are 25 more of them.
    stepFrames(600);
    EXPECT_EQ(play->numberOfRunningActions(), 1u);
}

TEST_F(ToolkitTest, ImageChangeSwapsThePictureNextFrameAndTakesItsTime) {
    Scene* scene = startScene();
    auto sprite = Sprite::create(makePicture("char_1.png", 80, 100));
    // The second picture has to exist before the action asks for it by name.
    makePicture("char_2.png", 80, 100);
    scene->addChild(sprite);
    // Set by the action that follows in the sequence, so it shows when the picture change counts
    // as finished.
    bool next = false;
    sprite->runAction(
        Sequence::create(Ref<FiniteTimeAction>(ImageChangeAction::create("char_2.png", 0.1f)),
                         Ref<FiniteTimeAction>(CallFunc::create([&] { next = true; }))));
    EXPECT_EQ(ImageChangeAction::create("", 0.1f), nullptr);
    EXPECT_EQ(sprite->pictureFile(), "char_1.png");
    stepFrames(1);
    EXPECT_EQ(sprite->pictureFile(), "char_2.png") << "shown from the next frame";
    stepFrames(4);
    EXPECT_FALSE(next);
    stepFrames(1);
    EXPECT_TRUE(next) << "0.1 s = 6 frames";
    stepFrames(20);
    EXPECT_EQ(sprite->pictureFile(), "char_2.png") << "the picture stays";
}
