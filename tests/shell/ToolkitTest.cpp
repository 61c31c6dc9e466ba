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
    float lowest = 4, highest = -4;
    for (int i = 0; i < 100000; ++i) {
        float value = fgRangeRand(-4, 4);
        ASSERT_GE(value, -4.0f);
        ASSERT_LT(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_LT(lowest, -3.99f);
    EXPECT_GT(highest, 3.99f);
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
    for (int frame = 0; frame < 23; ++frame) {
        stepFrames(1);
        Vec2 now = layer->position();
        if (now != last) ++moved;
        EXPECT_LE(std::abs(now.x - 5), 4.0f);
        EXPECT_LE(std::abs(now.y - 7), 4.0f);
        last = now;
    }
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
    ActionHandle second = layer->runAction(FShake::actionWithDuration(0.2f, 4, 0));
    stepFrames(3);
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
    stepFrames(600);
    EXPECT_EQ(play->numberOfRunningActions(), 1u);
}

TEST_F(ToolkitTest, ImageChangeSwapsThePictureNextFrameAndTakesItsTime) {
    Scene* scene = startScene();
    auto sprite = Sprite::create(makePicture("char_1.png", 80, 100));
    makePicture("char_2.png", 80, 100);
    scene->addChild(sprite);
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
