// A brick ends the run: the hit freezes the run, shakes it, blinks the
// character, plays the crash sound of the brick's lane and shows the
// continue offer 0.3 s later; two continues are offered, the third hit
// goes to game over; a continue brings the run back under a 2 s shield.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "gameplay/ObjectKind.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "platform/runtime/Director.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

// Indexed by lane in step with kLaneX, so one loop counter picks both the brick's place and the
// sound it must play.
const char* kCrashSounds[] = {"game_over_left.mp3", "game_over_center.mp3", "game_over_right.mp3"};

}  // namespace

// A fatal assertion inside the helper leaves only the helper, so a test that calls it runs on and
// needs its own checks on the overlay or the sounds.
class HitTest : public RunTest {
  protected:
    // A brick in the character's lane, run into.
    void runIntoBrick(float x) {
        ASSERT_NE(placeAhead("obstacle.png", ObjectKind::kBrick, x, 160), nullptr);
        // At the opening speed of 120 units in 0.21 s a frame scrolls about 9.5, so 160 units pass
        // in at most 17 frames and 30 leave room.
        ASSERT_TRUE(stepUntil([&] { return run().isHit; }, 30));
    }
};

TEST_F(HitTest, ABrickInEachLaneFreezesTheRunAndPlaysThatLanesCrash) {
    for (int lane = 0; lane < 3; ++lane) {
        SCOPED_TRACE(lane);
        PlayArea& area = startRun();
        clearTrack();
        goToLane(lane);
        // Cleared after the lane change, so that the list compared below holds nothing but what
        // the hit plays.
        clearSounds();
        runIntoBrick(kLaneX[lane]);

        EXPECT_EQ(effects(), std::vector<std::string>{kCrashSounds[lane]});
        EXPECT_STREQ(area.charOverlay->pictureFile().c_str(), "char_3.png");
        for (Node* node :
             {static_cast<Node*>(&area), static_cast<Node*>(area.worldLayer),
              static_cast<Node*>(area.trackLayer), static_cast<Node*>(area.character)}) {
            EXPECT_TRUE(node->isPaused());
        }
        ASSERT_NE(overlay(), nullptr);
        EXPECT_TRUE(overlayShows(Shown::ContinueOffer));
        EXPECT_EQ(overlay()->localZOrder(), 5000);
        // The overlay is attached in the frame of the hit but stays hidden until the delay has run
        // out.
        EXPECT_FALSE(overlay()->isVisible());

        int distance = totalScore;
        float track = area.trackLayer->position().y;
        bool shaken = false, blinked = false;
        // 0.3 s at 60 frames a second is 18 frames: the overlay must be hidden through frame 17
        // and visible at 18, neither sooner nor later.
        for (int frame = 1; frame <= 18; ++frame) {
            stepFrames(1);
            // Gathered over the frames, because a single frame may catch the shake at its rest
            // position or the blink in its visible half.
            shaken |= area.position() != Vec2(0, 0);
            blinked |= !area.character->isVisible();
            EXPECT_EQ(overlay()->isVisible(), frame == 18) << frame;
        }
        EXPECT_TRUE(shaken);
        EXPECT_TRUE(blinked);
        // 30 frames after the hit, half a second, both effects must be over, while distance and
        // track still stand where the hit left them.
        stepFrames(12);
        EXPECT_EQ(area.position(), Vec2(0, 0)) << "the shake puts the run back";
        EXPECT_TRUE(area.character->isVisible());
        EXPECT_EQ(totalScore, distance);
        EXPECT_EQ(area.trackLayer->position().y, track);
        EXPECT_EQ(effects().size(), 1u);
    }
}

TEST_F(HitTest, ABrickOffTheLaneCentreHitsWithoutACrashSound) {
    startRun();
    clearTrack();
    goToLane(0);
    clearSounds();
    // Close enough to touch the character but beside the lane's centre: the hit must count and
    // bring the overlay even when no lane's sound matches.
    runIntoBrick(206);
    EXPECT_EQ(effects(), std::vector<std::string>{});
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(HitTest, OnlyTheFirstOfTwoBricksInOneStepIsAHit) {
    PlayArea& area = startRun();
    clearTrack();
    placeAhead("obstacle.png", ObjectKind::kBrick, 384, 160);
    placeAhead("obstacle.png", ObjectKind::kBrick, 389, 160);
    clearSounds();
    ASSERT_TRUE(stepUntil([&] { return area.isHit; }, 30));
    EXPECT_EQ(timesPlayed("game_over_center.mp3"), 1);
    int overlays = 0;
    // The brick at 389 is off the centre, so a second hit from it could pass without a crash
    // sound; counting the children tagged 5000 would still reveal it.
    for (const Ref<Node>& child : area.children()) overlays += child->tag() == 5000;
    EXPECT_EQ(overlays, 1);
}

TEST_F(HitTest, TwoContinuesAreOfferedAndTheThirdHitEndsTheRun) {
    PlayArea& area = startRun();
    clearTrack();
    // All three hits happen in one run, with no new start between them, so the continue count
    // carries over from 1 to 2 and the third hit finds it used up.
    for (int hit = 1; hit <= 2; ++hit) {
        SCOPED_TRACE(hit);
        runIntoBrick(384);
        clearSounds();
        takeContinueOffer();
        EXPECT_EQ(GameContinueCount, hit);
        EXPECT_FALSE(area.isHit);
        EXPECT_FALSE(area.isPaused());
        EXPECT_TRUE(area.boosterActive[4]) << "a shield for the restart";
        std::vector<AudioCall> calls = audioCalls();
        ASSERT_GE(calls.size(), 2u);
        // The order matters: the music is stopped first and then started again, as the last two
        // calls of the continue.
        EXPECT_EQ(calls[calls.size() - 2].name, "stopBackgroundMusic");
        EXPECT_EQ(calls.back(),
                  (AudioCall{"playBackgroundMusic", {std::string("bg_game.mp3"), true}}));
        EXPECT_STREQ(area.charOverlay->pictureFile().c_str(), "char_1_1.png");

        // Within the shield's two seconds a brick breaks.
        stepFrames(30);
        // 30 of the shield's 120 frames are gone, and the brick needs about 17 more, so it arrives
        // well before the shield ends.
        clearSounds();
        WallBall* brick = placeAhead("obstacle.png", ObjectKind::kBrick, 384, 160);
        // Holds the brick once the track lets go of it, so that its parent can still be read in
        // the wait below.
        Ref<Node> keep(brick);
        ASSERT_TRUE(stepUntil([&] { return brick->parent() == nullptr; }, 30));
        EXPECT_FALSE(area.isHit);
        EXPECT_EQ(effects(), std::vector<std::string>{"brick.mp3"});
        // The shield has to run out before the next round, or the next brick would break instead
        // of hitting.
        ASSERT_TRUE(stepUntil([&] { return !area.boosterActive[4]; }, 120));
        EXPECT_FALSE(area.charOverlay->isVisible());
        clearTrack();
    }
    runIntoBrick(384);
    ASSERT_NE(overlay(), nullptr);
    // The same 18 frame delay applies here; only the content of the overlay differs.
    EXPECT_TRUE(overlayShows(Shown::GameOver));
    EXPECT_FALSE(overlay()->isVisible());
    stepFrames(18);
    EXPECT_TRUE(overlay()->isVisible());
}

TEST_F(HitTest, TouchesAndButtonsAreIgnoredWhileTheOfferIsUp) {
    PlayArea& area = startRun();
    clearTrack();
    runIntoBrick(384);
    stepFrames(18);
    clearSounds();
    // Called directly rather than through a tap, so the handler itself has to refuse.
    area.buttonAction(area.boosterButton[0]);
    EXPECT_EQ(effects(), std::vector<std::string>{});
    EXPECT_FALSE(area.boosterActive[1]);
    // The run's listener is paused; were a touch to reach it, it would not count.
    Touch touch(0, Director::instance().convertToUI({192, 600}));
    Event event;
    int lane = area.laneIndex;
    // The handler returns true even for a touch it ignores, so the unchanged lane and the absence
    // of a running action are the real evidence.
    EXPECT_TRUE(area.onTouchesBegan(&touch, &event));
    EXPECT_EQ(area.laneIndex, lane);
    EXPECT_EQ(area.character->numberOfRunningActions(), 0u);
}
