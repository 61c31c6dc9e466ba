// The pause button freezes the whole run (scrolling, distance, rotation,
// booster timers) until the run is resumed; the playfield starts turning
// 10 s into a run, one sequence after another, with angles that add up.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/RotationSequences.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "platform/widgets/ProgressTimer.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// A copy of the values a pause must hold still, taken twice and compared field by field.
struct Frozen {
    float rotation;
    float trackY;
    int distance;
    float timer;
    // Seconds of run time left until the booster's scheduled stop.
    double stopIn;

    static Frozen of(PlayArea& area) {
        Scheduler& scheduler = Director::instance().scheduler();
        // The values are matched to the fields by position, so their order must follow the
        // declarations above. The timer and the stop both belong to booster 1.
        return {area.worldLayer->rotation(), area.trackLayer->position().y, totalScore,
                area.boosterTimer[1]->percentage(),
                scheduler.timeUntilNextFiring("StopToApplyBooster1", &area)};
    }
};

}  // namespace

TEST_F(RunTest, PauseFreezesTheRunWithItsRotationAndBoosterTimersUntilResumed) {
    while (NativeInterface::GetPower(1) < 5) NativeInterface::UpgradePower(1);
    PlayArea& area = startRun();
    // 640 frames are about 10.7 s, just past the 600 at which the turning starts.
    stepSafely(640);
    ASSERT_NE(area.worldLayer->rotation(), 0) << "turning since 10 s";
    tapButton(1);
    // Half a second lets the booster's timer get under way before the pause.
    stepSafely(30);
    clearSounds();
    tapButton(5);
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3", "btn_paused.mp3"}));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(overlayShows(Shown::Pause));
    EXPECT_TRUE(isFromPlayArea);

    Frozen before = Frozen::of(area);
    // With no stop pending, comparing its remaining time before and after would prove nothing.
    EXPECT_GT(before.stopIn, 0);
    stepFrames(600);
    Frozen after = Frozen::of(area);
    EXPECT_EQ(after.rotation, before.rotation);
    EXPECT_EQ(after.trackY, before.trackY);
    EXPECT_EQ(after.distance, before.distance);
    EXPECT_EQ(after.timer, before.timer);
    EXPECT_DOUBLE_EQ(after.stopIn, before.stopIn);
    EXPECT_TRUE(area.boosterActive[1]);

    resumeFromOverlay();
    EXPECT_FALSE(area.isPaused());
    int frames = 0;
    // The limit ends the loop if the booster never stops; the frame count below then fails the
    // test.
    while (area.boosterActive[1] && frames < 1000) {
        stepSafely(1);
        ++frames;
    }
    // Seconds become frames: with 4.5 s left, for example, the booster must last about 270 more
    // frames after the resume.
    EXPECT_NEAR(frames, before.stopIn * 60, 3) << "the stop keeps its remaining time";
    EXPECT_NE(area.worldLayer->rotation(), before.rotation);
    EXPECT_GT(totalScore, before.distance);
}

TEST_F(RunTest, ThePlayfieldStartsTurningTenSecondsIntoTheRunAndNeverStops) {
    PlayArea& area = startRun();
    // Paused for five seconds before the first turn: the turn waits as long.
    stepSafely(299);
    tapButton(5);
    stepFrames(300);
    resumeFromOverlay();
    int firstTurn = 0;
    // Counts only frames of the running game, from the 299 already stepped. If the pause counted
    // too, the turn would come near frame 300 instead of 600.
    for (int frame = 300; frame < 1200 && !firstTurn; ++frame) {
        stepSafely(1);
        // Zero doubles as "not turned yet", which works because the count starts at 300.
        if (area.worldLayer->rotation() != 0) firstTurn = frame;
    }
    EXPECT_NEAR(firstTurn, 600, 3);
    // One sequence follows another for as long as the run lasts.
    for (int frame = 0; frame < 3000; ++frame) {
        stepSafely(1);
        // None would be a gap between sequences, two an overlap. The 3000 frames, 50 s, outlast
        // even the longest sequence of 38 s, so at least one handover is covered.
        ASSERT_EQ(area.worldLayer->numberOfRunningActions(), 1u) << frame;
    }
}

TEST_F(RunTest, EachRotationSequenceTakesItsTimeAndLeavesItsAngle) {
    struct Case {
        int number;
        float seconds;
        // Full turns count, as the angle is not wrapped: the second sequence goes from 30 by -390
        // to -360.
        float turn;  // left behind, from the angle it started at
    } cases[] = {{1, 13, 0}, {2, 38, -360 - 30}, {3, 31, -90 - 30}, {4, 15, 0}, {5, 10, -360}};
    Scene* scene = startScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        auto node = Node::create();
        // A start other than zero tells a sequence that adds to the angle from one that sets it.
        node->setRotation(30);
        node->setPosition(100, 200);
        scene->addChild(node);
        bool done = false;
        node->runAction(rotationSequence(c.number, [&] { done = true; }));
        int frames = 0;
        float highest = 200;
        while (!done && frames < 60 * 60) {
            stepFrames(1);
            ++frames;
            // The peak is recorded on the way, since the node must be back at 200 when the
            // sequence ends.
            highest = std::max(highest, node->position().y);
        }
        EXPECT_NEAR(frames / 60.0, c.seconds, 1.0 / 60);
        EXPECT_NEAR(node->rotation(), 30 + c.turn, 1e-3);
        EXPECT_EQ(node->position(), Vec2(100, 200));
        // The jump rises 25 units above 200; the tolerance allows for a peak that falls between
        // two frames.
        EXPECT_NEAR(highest, c.number == 3 ? 225 : 200, 0.5) << "only the third jumps";
        node->removeFromParent();
    }
}
