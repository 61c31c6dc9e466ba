// The overlays of a run ask it for what they need through RunControl alone:
// over a stand-in run that only records what it is asked, each asks exactly
// what it asks of the play layer, and nothing of a screen that is no run.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "platform/nodes/Layer.h"
#include "platform/nodes/Sprite.h"
#include "screens/PauseScreen.h"
#include "screens/ShopScreen.h"
#include "screens/WatchVideo.h"
#include "shell/Globals.h"
#include "shell/Overlay.h"
#include "shell/RunControl.h"

using namespace platform;

namespace {

// Being both a screen and a RunControl, it can sit in a scene graph and also be found by the
// overlays put over it. Each override only appends its own name, so a test can compare the order
// and the number of requests exactly.
class StandInRun : public ScreenLayer, public RunControl {
  public:
    void resumeRun() override { asked.push_back("resumeRun"); }
    void continueGame() override { asked.push_back("continueGame"); }
    void updateBoosterCounter() override { asked.push_back("updateBoosterCounter"); }

    std::vector<std::string> asked;
};

class RunControlTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        run = show(make<StandInRun>());
    }
    // `overlay` over `beneath` as the run puts its overlays over itself.
    template <class Overlay>
    Overlay* cover(Node* beneath, Ref<Overlay> overlay) {
        // From here the parent holds the overlay, and the caller gets a plain pointer. A test that
        // looks at an overlay after it has closed must therefore hold its own Ref.
        beneath->addChild(overlay, kOverlayZOrder, kOverlayTag);
        return overlay.get();
    }
    template <class Screen>
    static Ref<Screen> built() {
        // A failed init is recorded but the screen is still returned, so the test goes on with it.
        auto screen = make<Screen>();
        EXPECT_TRUE(screen->init());
        return screen;
    }
    int timesAsked(const std::string& what) const {
        return static_cast<int>(std::count(run->asked.begin(), run->asked.end(), what));
    }
    StandInRun* run = nullptr;
};

TEST_F(RunControlTest, PauseResumeAsksTheRunToResumeOnceAfterTheCountdown) {
    PauseScreen* pause = cover(run, built<PauseScreen>());
    Ref<PauseScreen> keep(pause);
    seconds(1);
    tapOn(pause->resumeButton);
    // This stops 0.1 s short of the delay, and the next 0.2 s crosses it. The two checks thus pin
    // the request to the end of the countdown rather than to the tap.
    seconds(kResumeDelay - 0.1);
    EXPECT_TRUE(run->asked.empty());
    seconds(0.2);
    EXPECT_EQ(run->asked, std::vector<std::string>{"resumeRun"});
    EXPECT_EQ(pause->parent(), nullptr);
}

TEST_F(RunControlTest, TheStoreOverARunKeepsItsCountersUpAndResumesItOnClose) {
    // No play area opened this store, so the flag is set by hand.
    isFromPlayArea = true;
    ShopScreen* shop = cover(run, built<ShopScreen>());
    Ref<ShopScreen> keep(shop);
    stepFrames(10);
    // Ten frames must give at least nine requests, which leaves one frame of slack.
    EXPECT_GE(timesAsked("updateBoosterCounter"), 9) << "every frame";
    tapOn(shop->closeButton);
    seconds(kResumeDelay + 0.1);
    EXPECT_EQ(timesAsked("resumeRun"), 1);
    // The refreshes plus the one resumeRun make up the whole list, so continueGame cannot be in
    // it.
    EXPECT_EQ(run->asked.size(), static_cast<size_t>(timesAsked("updateBoosterCounter")) + 1)
        << "nothing else";
    EXPECT_EQ(shop->parent(), nullptr);
}

TEST_F(RunControlTest, TheStoreOverTheGameOverOfARunRefreshesTheRunBeneathBoth) {
    isFromGameover = true;
    // A plain layer takes the place of the game-over screen. It is no RunControl, so the refresh
    // has to reach the run past the store's direct parent.
    auto gameOver = Layer::create();
    cover(run, gameOver);
    cover(gameOver.get(), built<ShopScreen>());
    stepFrames(5);
    EXPECT_GE(timesAsked("updateBoosterCounter"), 4);
}

TEST_F(RunControlTest, AWatchedVideoAsksTheRunToContinueOnce) {
    WatchVideo* offer = cover(run, WatchVideo::create());
    Ref<WatchVideo> keep(offer);
    seconds(1);
    services.admob.setAvailable(true);
    tapOn(offer->continueButton);
    seconds(0.5);
    services.admob.reward();
    services.admob.dismiss();
    stepFrames(1);
    EXPECT_EQ(run->asked, std::vector<std::string>{"continueGame"});
    EXPECT_EQ(offer->parent(), nullptr);
}

TEST_F(RunControlTest, AScreenThatIsNoRunIsAskedNothing) {
    auto menu = make<ScreenLayer>();
    EXPECT_EQ(runOf(menu.get()), nullptr);
    EXPECT_EQ(runOf(nullptr), nullptr);
    EXPECT_EQ(runOf(run), static_cast<RunControl*>(run));
}

}  // namespace
