// The game-over screen over a finished run.

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "achievements/AchivementList.h"
#include "achievements/AchivementPopup.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Label.h"
#include "platform/nodes/Sprite.h"
#include "screens/GameOver.h"
#include "screens/MainScreen.h"
#include "screens/ShopScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"

using namespace platform;

namespace {

// Each test starts with a run in progress and ends it through endRun. Tag 5000 is used at two
// levels: for the game-over screen on the run, and for the popup, list or store on the game-over
// screen.
class GameOverTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        run = startRun();
        ASSERT_NE(run, nullptr);
    }
    // The run ends with this distance and these coins.
    GameOver* endRun(int distance, int coins = 0) {
        // The screen takes its figures from these globals, so they are set before showGameOver.
        totalScore = distance;
        totalCoin = coins;
        // What the third hit does to the run.
        run->isHit = true;
        run->pauseRun();
        // Drops what starting and pausing the run recorded, so the first audio call a test reads
        // belongs to the game-over screen.
        forgetCalls();
        run->showGameOver();
        auto* gameOver = dynamic_cast<GameOver*>(run->getChildByTag(5000));
        EXPECT_NE(gameOver, nullptr);
        // This frame counts towards later timings, which is why some waits below are a sixtieth of
        // a second shorter.
        stepFrames(1);
        return gameOver;
    }
    // Every button has popped in (the last one 1.6 s after the screen).
    GameOver* endRunAndSettle(int distance = 57) {
        // For tests that press buttons, since the buttons ignore taps until they have popped in.
        // Tests of the opening state use endRun directly.
        GameOver* gameOver = endRun(distance);
        seconds(1.6);
        return gameOver;
    }
    // Null when nothing lies over the screen. The tests use that to tell a closed or not yet
    // opened overlay.
    Node* overlayOf(GameOver* gameOver) const { return gameOver->getChildByTag(5000); }
    PlayArea* run = nullptr;
};

TEST_F(GameOverTest, ShowsTheRunAndPlaysTheMenuMusic) {
    GameOver* gameOver = endRun(57, 12);
    EXPECT_EQ(gameOver->distanceLabel->getString(), "DISTANCE: 57 KM");
    EXPECT_EQ(gameOver->bestLabel->getString(), "BEST: 57 KM");
    EXPECT_EQ(gameOver->coinsLabel->getString(), "COINS: 12");
    for (Label* label : {gameOver->distanceLabel, gameOver->bestLabel, gameOver->coinsLabel}) {
        EXPECT_EQ(label->position().x, 384);
        EXPECT_EQ(label->color(), (Color3{255, 240, 193}));
    }
    ASSERT_GE(audio.calls().size(), 3u);
    // The order matters: the run's music is stopped before the menu music starts.
    EXPECT_EQ(audio.calls()[0], (AudioCall{"stopBackgroundMusic", {false}}));
    EXPECT_EQ(audio.calls()[1], (AudioCall{"playBackgroundMusic", {std::string("bg.mp3"), true}}));
    EXPECT_EQ(effects().front(), "game_over.mp3");
    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : GameOver");
    EXPECT_EQ(gameOver->position().y, 0);
}

TEST_F(GameOverTest, TheBestDistanceIsKeptAndSubmitted) {
    struct Case {
        const char* name;
        // With -1 the key is left unwritten. That case has to come first, because each later one
        // leaves a BestScore in the same store.
        int stored;  // -1: never written
        int distance;
        bool submitted;
        int best;
    } cases[] = {
        {"fresh install, 0 km", -1, 0, true, 0},
        {"equal to the best", 57, 57, true, 57},
        {"a new best", 50, 57, true, 57},
        {"shorter", 80, 57, false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored >= 0) store().setIntegerForKey("BestScore", c.stored);
        // Submissions add up over the cases, so only the difference from this count is checked.
        size_t before = services.leaderboards.calls().size();
        GameOver* gameOver = endRun(c.distance);
        EXPECT_EQ(store().getIntegerForKey("BestScore"), c.best);
        EXPECT_EQ(gameOver->bestLabel->getString(), "BEST: " + std::to_string(c.best) + " KM");
        // A distance equal to the best is submitted too, and so is 0 km on a fresh store. Only a
        // shorter run, 57 against 80, is not.
        EXPECT_EQ(services.leaderboards.calls().size(), before + (c.submitted ? 1 : 0));
        if (c.submitted) {
            EXPECT_EQ(
                services.leaderboards.calls().back(),
                (ServiceCall{
                    "Leaderboards", "submitScore", {std::to_string(c.distance), "ldb1"}, ""}));
        }
        // endRun finds the screen by its tag, so the old one has to go before the next case adds
        // another.
        gameOver->removeFromParent();
    }
}

TEST_F(GameOverTest, ButtonsIgnoreTapsWhilePoppingIn) {
    GameOver* gameOver = endRun(57);
    // One second in, the buttons are still popping in. The remaining 0.6 s below makes up the 1.6
    // s after which they react.
    seconds(1.0);
    tapOn(gameOver->achievementsButton);
    tapOn(gameOver->leaderboardButton);
    EXPECT_EQ(services.leaderboards.calls().size(), 1u) << "the best's submission only";
    seconds(0.6);
    EXPECT_FALSE(gameOver->isScheduled("openNextScreen"));
    tapOn(gameOver->leaderboardButton);
    EXPECT_EQ(services.leaderboards.calls().back().method, "showAll");
}

TEST_F(GameOverTest, RetryResetsTheContinuesAndBringsThePopup) {
    GameOver* gameOver = endRunAndSettle();
    // Set to a value other than 0 so that the reset by the button can be seen.
    GameContinueCount = 2;
    tapOn(gameOver->retryButton);
    tapOn(gameOver->retryButton);
    EXPECT_EQ(GameContinueCount, 0);
    EXPECT_EQ(services.admob.calls().back().method, "removeListener");
    EXPECT_EQ(services.unity.calls().back().method, "removeListener");
    // Two taps but one click sound: the first press blocks the second.
    EXPECT_EQ(effects(), (std::vector<std::string>{"game_over.mp3", "btn.mp3"})) << "one press";
    EXPECT_EQ(overlayOf(gameOver), nullptr);
    // 0.5 s after the first tap, not re-timed by the second.
    seconds(0.5 - 4.0 / 60);
    // 0.5 s less four frames is 26 frames. Nothing is up yet, and a single further frame brings
    // the popup, so its arrival is pinned to one frame.
    EXPECT_EQ(overlayOf(gameOver), nullptr);
    stepFrames(1);
    auto* popup = dynamic_cast<AchivementPopup*>(overlayOf(gameOver));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 5000);
    // The popup is added 1024 above its place and slides down to 0 within the next 0.3 s.
    EXPECT_EQ(popup->position().y, 1024);
    seconds(0.3);
    EXPECT_EQ(popup->position(), Vec2(0, 0));
    tapOn(gameOver->homeButton);
    EXPECT_FALSE(gameOver->isScheduled("openNextScreen")) << "held by the popup";
}

TEST_F(GameOverTest, RetryStartsARunAtOnceOnceEveryPackIsDone) {
    // 16 is one past the fifteenth and last pack, so there is no popup to show before the new run.
    store().setIntegerForKey("currentAchivement", 16);
    GameOver* gameOver = endRunAndSettle();
    tapOn(gameOver->retryButton);
    seconds(0.5);
    auto* retried = runningScreen<PlayArea>();
    ASSERT_NE(retried, nullptr);
    // The ended run is a PlayArea as well, so the type alone would not prove that a new run has
    // started.
    EXPECT_NE(retried, run);
}

// Both the continue counter and the ad listener are dealt with at the tap itself. Only the change
// of screen waits for the half second.
TEST_F(GameOverTest, HomeGoesToTheMenu) {
    GameOver* gameOver = endRunAndSettle();
    GameContinueCount = 1;
    tapOn(gameOver->homeButton);
    EXPECT_EQ(GameContinueCount, 0);
    EXPECT_EQ(services.admob.calls().back().method, "removeListener");
    seconds(0.5);
    EXPECT_NE(runningScreen<MainScreen>(), nullptr);
}

TEST_F(GameOverTest, LeaderboardAndShareGoOutAtOnce) {
    GameOver* gameOver = endRunAndSettle(57);
    // Clears the submission made when the screen opened, so the lists below hold only what the two
    // taps caused.
    forgetCalls();
    tapOn(gameOver->leaderboardButton);
    tapOn(gameOver->shareButton);
    EXPECT_EQ(serviceCalls, (std::vector<std::string>{"Leaderboards.showAll"}));
    ASSERT_EQ(hostCalls, (std::vector<std::string>{"OpenShareActivityWithScore"}));
    EXPECT_EQ(hostArguments[0], (std::vector<std::string>{"57"}));
    // Neither button leaves the screen, so no change of screen is scheduled and the second tap is
    // not blocked by the first.
    EXPECT_FALSE(gameOver->isScheduled("openNextScreen"));
}

TEST_F(GameOverTest, AchievementsOpenTheListWithoutASlide) {
    GameOver* gameOver = endRunAndSettle();
    tapOn(gameOver->achievementsButton);
    seconds(0.5);
    auto* list = dynamic_cast<AchivementList*>(overlayOf(gameOver));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->localZOrder(), 5000);
    // The list is in place as soon as it appears, unlike the popup and the store, which start at
    // 1024.
    EXPECT_EQ(list->position(), Vec2(0, 0));
}

TEST_F(GameOverTest, TheStoreKeepsTheRunsCountersAndClosesBackHere) {
    GameOver* gameOver = endRunAndSettle();
    // Set so that the tap can be seen to clear it: the store must know it was opened from here and
    // not from the run.
    isFromPlayArea = true;
    tapOn(gameOver->storeButton);
    EXPECT_TRUE(isFromGameover);
    EXPECT_FALSE(isFromPlayArea);
    // 0.5 s less the frame already spent in the tap. The store has just been added and has not
    // begun to slide.
    seconds(0.5 - 1.0 / 60);
    auto* shop = dynamic_cast<ShopScreen*>(overlayOf(gameOver));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->position().y, 1024);
    seconds(0.3);
    EXPECT_EQ(shop->position(), Vec2(0, 0));

    tapOn(shop->priceBox[2]);
    stepFrames(1);
    // A purchase in the store shows on the run underneath: price box 2 belongs to count label 1,
    // as the labels count from 0. The booster goes up to 4 and the coins down to 0.
    EXPECT_EQ(run->boosterCountLabel[1]->getString(), "4");
    EXPECT_EQ(run->coinLabel->getString(), "0");
    seconds(0.6);
    tapOn(shop->closeButton);
    EXPECT_EQ(overlayOf(gameOver), nullptr);
    EXPECT_FALSE(isFromGameover);
    EXPECT_TRUE(run->isPaused()) << "the run stays over";
    tapOn(gameOver->leaderboardButton);
    EXPECT_EQ(services.leaderboards.calls().back().method, "showAll") << "the buttons react again";
}

TEST_F(GameOverTest, ACompletedPackBringsThePopupAfterTwoSeconds) {
    // Achievements 1 to 3 make up pack 1, so finishing them completes the pack in progress.
    for (int id = 1; id <= 3; ++id) NativeInterface::unlockAchivement(id);
    GameOver* gameOver = endRun(57);
    auto* popup = dynamic_cast<AchivementPopup*>(overlayOf(gameOver));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->localZOrder(), 5000);
    EXPECT_EQ(popup->position().y, 1700) << "above the screen";
    // The store moves on to pack 2 when the screen opens, not when the popup arrives, so leaving
    // early does not lose the step.
    EXPECT_EQ(store().getIntegerForKey("currentAchivement"), 2) << "passed at once";
    // With the frame stepped in endRun this comes to 2.1 s. The popup is still waiting at 1700
    // then, and slides in during the next 0.3 s.
    seconds(2.1 - 1.0 / 60);
    EXPECT_EQ(popup->position().y, 1700);
    seconds(0.3);
    EXPECT_EQ(popup->position(), Vec2(0, 0));
    tapOn(gameOver->leaderboardButton);
    EXPECT_EQ(services.leaderboards.calls().size(), 1u) << "the buttons are held while it is up";
}

TEST_F(GameOverTest, NoPopupWhenThePackIsOpenOrAllAreDone) {
    // Two of the three achievements of pack 1, which is not enough to complete it.
    NativeInterface::unlockAchivement(1);
    NativeInterface::unlockAchivement(2);
    EXPECT_EQ(overlayOf(endRun(10)), nullptr) << "pack 1 is not complete";
    // All 45 achievements, three for each of the 15 packs, with the pack in progress already past
    // the last.
    for (int id = 1; id <= 45; ++id) NativeInterface::unlockAchivement(id);
    store().setIntegerForKey("currentAchivement", 16);
    EXPECT_EQ(overlayOf(endRun(10)), nullptr) << "no pack after the fifteenth";
}

TEST_F(GameOverTest, RaisedOnATallPhone) {
    // Both globals are set before the screen is made. Its height then becomes I5Height, where the
    // first test finds 0.
    isIphone = true;
    I5Height = 144;
    EXPECT_EQ(endRun(5)->position().y, 144);
}

}  // namespace
