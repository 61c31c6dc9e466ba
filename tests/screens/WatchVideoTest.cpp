// The continue offer over a hit run, with each outcome of the two ad networks.

#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "gameplay/PlayArea.h"
#include "platform/nodes/Sprite.h"
#include "screens/GameOver.h"
#include "screens/WatchVideo.h"
#include "shell/Globals.h"

using namespace platform;

namespace {

// Keeps the order of the calls but drops their service and arguments, for checks where only the
// sequence matters.
std::vector<std::string> methodsOf(const std::vector<ServiceCall>& calls) {
    std::vector<std::string> methods;
    for (const ServiceCall& call : calls) methods.push_back(call.method);
    return methods;
}

class WatchVideoTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        run = startRun();
        ASSERT_NE(run, nullptr);
        // Starts the count at a known value, so that continued() can ask for exactly 1.
        GameContinueCount = 0;
        // What the hit does to the run before it offers the continue.
        run->isHit = true;
        run->pauseRun();
        run->showContinueOffer();
        offer = dynamic_cast<WatchVideo*>(run->getChildByTag(5000));
        ASSERT_NE(offer, nullptr);
        // An accepted video or a skip takes the offer off the run. The Ref keeps it alive so that
        // the tests can still ask for its parent afterwards.
        keep = Ref<WatchVideo>(offer);
        EXPECT_FALSE(offer->isVisible()) << "shown 0.3 s after the hit";
        stepFrames(1);
    }
    // Outlasts the 0.3 s before the offer shows and the pop-in of its buttons, during which taps
    // are ignored.
    void settle() { seconds(1.0); }
    // A tap on continue, and the 0.4 s until the offer asks for a video.
    void askForVideo() {
        tapOn(offer->continueButton);
        seconds(0.4);
    }
    // AdMob has none, Unity's default placement is ready.
    void continueWithUnity(UnityAdsFinishState state) {
        settle();
        services.unity.setReady(true);
        askForVideo();
        EXPECT_EQ(services.unity.calls().back(), (ServiceCall{"UnityAds", "show", {""}, ""}));
        // The first finish names another placement than the one shown, and the offer must stay up.
        // Only the second, for the placement that was asked for, may continue the run.
        services.unity.finish("skippableads", state);
        stepFrames(1);
        EXPECT_EQ(offer->parent(), run) << "that placement is ignored";
        services.unity.finish("", state);
        stepFrames(1);
        EXPECT_TRUE(continued());
    }
    // True only if the offer has left, the run moves, the hit is cleared and the continue was
    // counted once. A continue handled twice would fail on the count.
    bool continued() const {
        return offer->parent() == nullptr && !run->isPaused() && !run->isHit &&
               GameContinueCount == 1;
    }
    PlayArea* run = nullptr;
    WatchVideo* offer = nullptr;
    Ref<WatchVideo> keep;
};

TEST_F(WatchVideoTest, ListensToBothNetworksAndPopsItsButtonsIn) {
    EXPECT_EQ(methodsOf(services.admob.calls()), (std::vector<std::string>{"setListener"}));
    EXPECT_EQ(methodsOf(services.unity.calls()), (std::vector<std::string>{"setListener"}));
    EXPECT_EQ(lastScreenName(), "Kelvara ANDROID : WatchVideo");
    EXPECT_EQ(offer->continueButton->pictureFile(), "btn_continue.png");
    EXPECT_EQ(offer->continueButton->position(), Vec2(384, 522));
    EXPECT_EQ(offer->skipButton->pictureFile(), "btn_skip.png");
    EXPECT_EQ(offer->skipButton->position(), Vec2(384, 402));
    EXPECT_FALSE(offer->rewardEarned);

    services.admob.setAvailable(true);
    // Both taps fall into the pop-in. The wait after them is longer than the 0.4 s a press takes
    // to act, so an accepted tap would show as a further AdMob call or a missing offer.
    tapOn(offer->continueButton);
    tapOn(offer->skipButton);
    seconds(0.5);
    EXPECT_EQ(services.admob.calls().size(), 1u) << "taps during the pop-in do nothing";
    EXPECT_EQ(offer->parent(), run);
}

TEST_F(WatchVideoTest, AWatchedAdMobVideoContinuesTheRunOnce) {
    settle();
    services.admob.setAvailable(true);
    // Both networks have a video ready, so the order in which the offer asks them decides which
    // one plays.
    services.unity.setReady(true);
    tapOn(offer->continueButton);
    EXPECT_EQ(effects(), (std::vector<std::string>{"btn.mp3"}));
    // The tap used two of the 24 frames in 0.4 s, so 22 remain. AdMob must not have been asked by
    // then, and the very next frame must ask it and show the video.
    seconds(0.4 - 2.0 / 60);
    EXPECT_EQ(services.admob.calls().size(), 1u) << "0.4 s after the press";
    stepFrames(1);
    EXPECT_EQ(methodsOf(services.admob.calls()),
              (std::vector<std::string>{"setListener", "isAvailable", "show"}));
    EXPECT_EQ(services.admob.calls()[1].arguments, (std::vector<std::string>{"rewarded"}));
    EXPECT_EQ(services.admob.calls()[2].arguments, (std::vector<std::string>{"rewarded"}));
    EXPECT_EQ(services.unity.calls().size(), 1u) << "AdMob first: Unity is not even asked";

    // The reward only sets rewardEarned; it takes the dismiss that follows to continue the run.
    services.admob.reward();
    stepFrames(1);
    EXPECT_TRUE(offer->rewardEarned);
    EXPECT_EQ(offer->parent(), run) << "still up until the video closes";
    services.admob.dismiss();
    stepFrames(1);
    EXPECT_TRUE(continued());
    EXPECT_TRUE(run->boosterActive[4]) << "the shield of the continue";
    EXPECT_EQ(methodsOf(services.admob.calls()).back(), "removeListener");
    EXPECT_EQ(methodsOf(services.unity.calls()).back(), "removeListener");

    // A second reward and dismiss find no listener.
    services.admob.reward();
    services.admob.dismiss();
    stepFrames(1);
    EXPECT_EQ(GameContinueCount, 1);
}

TEST_F(WatchVideoTest, AVideoClosedEarlyLeavesTheOffer) {
    settle();
    services.admob.setAvailable(true);
    askForVideo();
    // Dismissed without a reward before it, so the offer has nothing to act on: it stays, the run
    // remains paused and no continue is counted.
    services.admob.dismiss();
    stepFrames(1);
    EXPECT_EQ(offer->parent(), run);
    EXPECT_TRUE(run->isPaused());
    EXPECT_EQ(GameContinueCount, 0);

    seconds(0.3);
    askForVideo();
    // Counts the show calls over the whole test: one from the video closed early and one from the
    // second try.
    EXPECT_EQ(std::count(services.admob.calls().begin(), services.admob.calls().end(),
                         ServiceCall{"AdMob", "show", {"rewarded"}, ""}),
              2)
        << "another video";
    services.admob.reward();
    services.admob.dismiss();
    stepFrames(1);
    EXPECT_TRUE(continued());
}

TEST_F(WatchVideoTest, AUnityVideoContinuesWhenWatched) {
    continueWithUnity(UnityAdsFinishState::Completed);
}

TEST_F(WatchVideoTest, AUnityVideoContinuesWhenSkipped) {
    // A skipped Unity video gives the continue just as a completed one does.
    continueWithUnity(UnityAdsFinishState::Skipped);
}

TEST_F(WatchVideoTest, NoVideoAnywhereShowsTheAlert) {
    settle();
    askForVideo();
    // Neither network was given a video. Unity is asked whether it is ready but never told to
    // show, and the offer stays so that the player can try again.
    EXPECT_EQ(alerts.calls(),
              (std::vector<MessageBoxCall>{{"No ads try after some time ", "No ads"}}));
    EXPECT_EQ(offer->parent(), run);
    EXPECT_EQ(methodsOf(services.unity.calls()),
              (std::vector<std::string>{"setListener", "isReady"}));
}

TEST_F(WatchVideoTest, AFailedAdMobLoadAsksForAnother) {
    services.admob.failToLoad();
    stepFrames(1);
    EXPECT_EQ(services.admob.calls().back(), (ServiceCall{"AdMob", "cache", {"rewarded"}, ""}));
}

TEST_F(WatchVideoTest, SkipLeadsToGameOverAndLetsGoOfTheNetworks) {
    settle();
    tapOn(offer->skipButton);
    // Both listeners go at the tap itself, while the offer is still on the run for the 0.4 s
    // before game over replaces it.
    EXPECT_EQ(methodsOf(services.admob.calls()).back(), "removeListener");
    EXPECT_EQ(methodsOf(services.unity.calls()).back(), "removeListener");
    EXPECT_EQ(offer->parent(), run);
    seconds(0.4);
    EXPECT_EQ(offer->parent(), nullptr);
    // Game over takes the tag the offer had, so the lookup that found the offer now finds its
    // successor.
    auto* gameOver = dynamic_cast<GameOver*>(run->getChildByTag(5000));
    ASSERT_NE(gameOver, nullptr);
    EXPECT_EQ(gameOver->localZOrder(), 5000);
    EXPECT_TRUE(gameOver->isVisible());

    // Late callbacks from both networks, each of which would have continued the run had the offer
    // still been listening.
    services.admob.reward();
    services.admob.dismiss();
    services.unity.finish("", UnityAdsFinishState::Completed);
    stepFrames(1);
    EXPECT_EQ(GameContinueCount, 0) << "later callbacks reach nobody";
    EXPECT_TRUE(run->isPaused());
}

TEST_F(WatchVideoTest, RaisedOnATallPhone) {
    // The flags are set before create() because the position is read from the new offer directly,
    // without adding it to a run or stepping a frame.
    isIphone = true;
    I5Height = 144;
    EXPECT_EQ(WatchVideo::create()->position().y, 144);
}

}  // namespace
