// The pause screen over a paused run.

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/MenuItem.h"
#include "platform/nodes/Sprite.h"
#include "screens/MainScreen.h"
#include "screens/PauseScreen.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

// Opens the pause screen as a player would, by tapping the pause button of a started run, and
// follows it into resume, retry and home. SetUp leaves the run and the screen over it in two plain
// pointers, so the resume test, which looks at the screen after its removal, holds a reference of
// its own. Tests that need working buttons call settle first, because a tap during the pop-in does
// nothing.
class PauseScreenTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        run = startRun();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs with a
        // null run or pause.
        ASSERT_NE(run, nullptr);
        pause = openPause(run);
        ASSERT_NE(pause, nullptr);
    }
    // The run's pause button: the run is paused and the screen comes over it.
    PauseScreen* openPause(PlayArea* paused) {
        tapOn(paused->pauseButton);
        EXPECT_TRUE(paused->isPaused());
        // Forgets the sound of this tap, so that the effects a test sees come from the pause
        // screen alone.
        forgetCalls();
        return dynamic_cast<PauseScreen*>(paused->getChildByTag(5000));
    }
    // Every button has popped in.
    void settle() { seconds(1.0); }
    PlayArea* run = nullptr;
    PauseScreen* pause = nullptr;
};

TEST_F(PauseScreenTest, ButtonsPopInOneAfterAnother) {
    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : PauseScreen");
    struct Case {
        Sprite* button;
        const char* picture;
        Vec2 position;
        double wait;
    } cases[] = {
        {pause->resumeButton, "btn_resume.png", {384, 640.09f}, 0.2},
        {pause->retryButton, "btn_retry_paused.png", {384, 506}, 0.3},
        {pause->homeButton, "btn_home.png", {384, 371.91f}, 0.4},
        {pause->musicButton, "btn_music_on.png", {268.833f, 371.913f}, 0.5},
        {pause->soundButton, "btn_sound_on.png", {499.167f, 371.913f}, 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        // The buttons hang on the panel, so their positions are relative to it and they leave
        // together with it.
        EXPECT_EQ(c.button->parent(), pause->panel);
        EXPECT_EQ(c.button->pictureFile(), c.picture);
        EXPECT_EQ(c.button->position(), c.position);
    }
    // 0.4 s in: the resume button is growing, the sound switch still waits.
    seconds(0.4 - 1.0 / 60);
    // The pop overshoots: the button grows beyond 1 before it settles there, which is why the
    // final check asks for exactly 1.
    EXPECT_GT(pause->resumeButton->scale(), 1.0f);
    EXPECT_EQ(pause->soundButton->scale(), 0);
    settle();
    for (const Case& c : cases) EXPECT_EQ(c.button->scale(), 1.0f);
    // The digits belong to the screen and not to the panel, so they survive when resuming removes
    // the panel. The array is indexed by the digit itself, from 1.
    for (int n = 1; n <= 3; ++n) {
        EXPECT_EQ(pause->countdownLabel[n]->parent(), pause);
        EXPECT_EQ(pause->countdownLabel[n]->localZOrder(), 100);
        EXPECT_EQ(pause->countdownLabel[n]->getString(), std::to_string(n));
    }
}

TEST_F(PauseScreenTest, ATapDuringThePopInDoesNothing) {
    tapOn(pause->soundButton);
    EXPECT_TRUE(isSoundOn);
    EXPECT_TRUE(effects().empty());
    settle();
    tapOn(pause->soundButton);
    EXPECT_FALSE(isSoundOn);
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_EQ(pause->soundButton->pictureFile(), "btn_sound_off.png");
    tapOn(pause->musicButton);
    EXPECT_FALSE(isMusicOn);
    EXPECT_EQ(audio.backgroundMusicVolume(), 0.0f);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "silent, not stopped";
    EXPECT_EQ(effects(), std::vector<std::string>(2, "btn.mp3"));
}

TEST_F(PauseScreenTest, ResumeCountsDownThenTheRunGoesOn) {
    settle();
    Ref<PauseScreen> keep(pause);
    int distance = totalScore;
    float angle = run->worldLayer->rotation();
    // Taken before the first tap, because the button goes away with the panel and the second tap
    // must hit the same spot.
    Vec2 resume = worldCentre(pause->resumeButton);
    tap(resume);
    EXPECT_EQ(pause->panel, nullptr);
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3"}));
    tap(resume);
    EXPECT_EQ(effects().size(), 1u) << "the second tap finds no panel";
    seconds(0.3);
    EXPECT_EQ(pause->childrenCount(), 3u) << "only the digits are left";
    EXPECT_GT(pause->countdownLabel[3]->scale(), 0);
    // The resume comes 198 frames (3.3 s) after the frame the tap began in;
    // 21 of them have passed.
    stepFrames(198 - 21 - 1);
    EXPECT_TRUE(run->isPaused());
    EXPECT_EQ(totalScore, distance);
    EXPECT_EQ(run->worldLayer->rotation(), angle);
    stepFrames(1);
    EXPECT_FALSE(run->isPaused()) << "3.3 s after the tap";
    EXPECT_EQ(pause->parent(), nullptr);
    // Shows that the run really moves again, beyond merely having lost its paused state.
    seconds(1);
    EXPECT_GT(totalScore, distance);
}

TEST_F(PauseScreenTest, RetryLeavesTheRunAndItsContinues) {
    settle();
    // A value other than 0, so that a reset on the way to the new run would be noticed.
    GameContinueCount = 1;
    tapOn(pause->retryButton);
    auto* retried = runningScreen<PlayArea>();
    ASSERT_NE(retried, nullptr);
    EXPECT_NE(retried, run) << "a fresh run";
    EXPECT_EQ(GameContinueCount, 1);
}

TEST_F(PauseScreenTest, HomeLeavesTheRunAndItsContinues) {
    settle();
    GameContinueCount = 1;
    tapOn(pause->homeButton);
    // Leaving for the menu keeps the count just as a retry does.
    EXPECT_NE(runningScreen<MainScreen>(), nullptr);
    EXPECT_EQ(GameContinueCount, 1);
}

TEST_F(PauseScreenTest, RaisedOnATallPhone) {
    isIphone = true;
    I5Height = 144;
    // Built after the globals are set, since the screen from SetUp was already placed without the
    // lift.
    auto raised = make<PauseScreen>();
    ASSERT_TRUE(raised->init());
    EXPECT_EQ(raised->position().y, 144);
}

}  // namespace
