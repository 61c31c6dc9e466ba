// The window losing focus during a run taps the run's pause button, so the
// player comes back to the pause screen and its countdown; over any other
// screen, or a run with something over it, nothing is tapped.

#include <gtest/gtest.h>

#include "app/DesktopInput.h"
#include "gameplay/PlayArea.h"
#include "platform/files/FileUtils.h"
#include "platform/nodes/MenuItem.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"
#include "runner/FocusLossPause.h"
#include "screens/PauseScreen.h"
#include "shell/Globals.h"
#include "shell/NativeInterface.h"
#include "shell/Overlay.h"
#include "support/HeadlessTest.h"
#include "support/RecordingServices.h"
#include "support/TemporaryStore.h"

using namespace platform;

namespace {

class FocusLossTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        FileUtils::instance().setSearchPaths(
            {KELVARA_SOURCE_DIR "/assets/res", KELVARA_SOURCE_DIR "/assets/bundled"});
        ASSERT_TRUE(store_.open());
        resetGlobals();
        NativeInterface::seedFirstRun();
    }
    void TearDown() override {
        Director::reset();
        store_.erase();
        resetGlobals();
        HeadlessTest::TearDown();
    }
    PlayArea* startRun() {
        auto scene = PlayArea::createScene();
        auto* run = static_cast<PlayArea*>(scene->children()[0].get());
        // Shielded, so that no brick ends the run meanwhile.
        run->boosterActive[4] = true;
        Director::instance().replaceScene(scene);
        stepFrames(60);
        return run;
    }
    testing_support::RecordingServices services;
    DesktopInput input{[](int x, int y) { return Vec2(float(x), float(y)); }, {}, {}};

  private:
    testing_support::TemporaryStore store_{"kelvara-focus-loss"};
};

TEST_F(FocusLossTest, ARunWithNothingOverItIsPausedByATapOfItsPauseButton) {
    PlayArea* run = startRun();
    ASSERT_EQ(pauseButtonOnFocusLoss(), run->pauseButton);
    input.loseFocus(pauseButtonOnFocusLoss());
    stepFrames(1);
    EXPECT_NE(dynamic_cast<PauseScreen*>(run->getChildByTag(kOverlayTag)), nullptr);
    EXPECT_TRUE(run->isPaused());
    EXPECT_EQ(pauseButtonOnFocusLoss(), nullptr) << "the pause screen is over it now";
}

TEST_F(FocusLossTest, NothingIsTappedOutsideARunOrAfterAHit) {
    startScene();
    EXPECT_EQ(pauseButtonOnFocusLoss(), nullptr) << "not a run";
    PlayArea* run = startRun();
    run->isHit = true;
    EXPECT_EQ(pauseButtonOnFocusLoss(), nullptr) << "a hit run waits for its offer";
}

}  // namespace
