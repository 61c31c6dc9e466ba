// The autoplay plays real runs through the player's taps, reaches the late
// stages in most runs, uses boosters, and goes on after a hit.

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"
#include "runner/Autoplay.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {}  // namespace

TEST_F(RunTest, TheAutoplayReachesStageSevenInMostRuns) {
    const int runs = 5;
    int reached = 0, hits = 0, boosterTaps = 0;
    for (int i = 0; i < runs; ++i) {
        SCOPED_TRACE(i);
        Clock::fix(kClockStart + 977 * i);
        Random::seed(100 + i);
        PlayArea* area = &startRun();
        Autoplay autoplay;
        int stage = 0;
        bool hit = false;
        for (int frame = 0; frame < 6000 && stage < 7; ++frame) {
            autoplay.frame();
            stepFrames(1);
            if (runningScreen<PlayArea>() != area) break;  // game over, and a new run
            stage = area->stage;
            if (area->isHit && !hit) ++hits;
            hit = area->isHit;
        }
        reached += stage >= 7;
        EXPECT_GT(autoplay.laneTaps(), 10);
        boosterTaps += autoplay.boosterTaps();
    }
    RecordProperty("hits", hits);
    EXPECT_GE(reached, 4) << hits << " hits";
    EXPECT_GT(boosterTaps, runs) << "now and then a booster";
}

TEST_F(RunTest, TheAutoplayKeepsItsHandsOffAScreenOverTheRun) {
    PlayArea& area = startRun();
    clearTrack();
    placeAhead("obstacle.png", 2000, 384, 110);
    ASSERT_TRUE(stepUntil([&] { return area.isHit; }, 10));
    // A brick the run would dodge, were it running.
    placeAhead("obstacle.png", 2000, 384, 300);
    Autoplay autoplay;
    for (int frame = 0; frame < 120; ++frame) {
        autoplay.frame();
        stepFrames(1);
    }
    EXPECT_EQ(autoplay.laneTaps() + autoplay.boosterTaps(), 0);
    EXPECT_TRUE(area.isHit);
    EXPECT_TRUE(overlayShows(Shown::ContinueOffer));
}
