/*
 * Drives a HostOverlay above a headless scene and checks which clicks it takes from the game and
 * which view it shows. State comes in from two sides: calls by name to the DesktopHost and videos
 * shown by the SimulatedAdMob. The overlay picks up such changes in update() or afterFrame(), and
 * click() then answers whether the point was the overlay's. Alerts go to a recorder that is read
 * back, or to a queue that the overlay draws itself. Each test starts its scene before it builds
 * the overlay.
 */
#include <gtest/gtest.h>

#include "app/HostOverlay.h"
#include "platform/files/FileUtils.h"
#include "platform/host/AlertQueue.h"
#include "platform/host/DesktopHost.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/SimulatedAdMob.h"
#include "support/HeadlessTest.h"

using namespace platform;
using testing_support::HeadlessTest;

class HostOverlayTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        FileUtils::instance().setSearchPaths({KELVARA_SOURCE_DIR "/assets/bundled"});
        // The platform is given the address of a fixture member, so TearDown uninstalls it while
        // that member still exists.
        Platform::install({.messageBox = &alerts});
        admob.setHasAds(true);
        admob.init();
    }
    void TearDown() override {
        Platform::uninstall();
        HeadlessTest::TearDown();
    }
    // Moves ads, game and overlay on by the same 1/60 s. The overlay comes last, so that it sees
    // what the ads changed in this very frame.
    void tick(int frames, HostOverlay& overlay) {
        for (int i = 0; i < frames; ++i) {
            admob.tick(1.0 / 60);
            stepFrames(1);
            overlay.update(1.0 / 60);
        }
    }
    RecordingMessageBox alerts;
    DesktopHost host;
    SimulatedAdMob admob;
};

TEST_F(HostOverlayTest, MoreGamesButtonFollowsTheHostAndOpensItsView) {
    startScene();
    HostOverlay overlay(host, &admob, nullptr);
    overlay.update(0);
    EXPECT_FALSE(overlay.click({384, 30})) << "hidden until the game asks for it";
    // The argument's type has to fit the signature: (I)V takes one 32-bit int and returns nothing,
    // hence int32_t.
    host.callStaticMethod("showMoreButton", "(I)V", {int32_t(1)});
    overlay.update(0);
    EXPECT_TRUE(overlay.click({384, 30}));
    ASSERT_EQ(alerts.calls().size(), 1u);
    EXPECT_EQ(alerts.calls()[0].title, "More games");
    EXPECT_FALSE(overlay.click({384, 600})) << "the rest of the window is the game's";
    host.callStaticMethod("hideMoreButton", "()V", {});
    overlay.update(0);
    EXPECT_FALSE(overlay.click({384, 30}));
}

TEST_F(HostOverlayTest, AVideoCoversTheGameCountsDownAndCanBeClosed) {
    startScene();
    HostOverlay overlay(host, &admob, nullptr);
    tick(61, overlay);  // the first video loads in a second
    ASSERT_TRUE(admob.isAvailable("rewarded"));
    admob.show("rewarded");
    tick(1, overlay);
    ASSERT_TRUE(admob.videoState().playing);
    // The point is away from the Close button, so the click is swallowed and the video plays on.
    EXPECT_TRUE(overlay.click({100, 500})) << "a playing video takes every click";
    EXPECT_TRUE(admob.videoState().playing);

    auto renderer = OffscreenRenderer::create(768, 1024);
    ASSERT_TRUE(renderer);
    renderer->setOverlay(&overlay.root());
    renderer->drawFrame(*Director::instance().runningScene());
    renderer->screenshot(KELVARA_BINARY_DIR "/host-overlay-video.png");
    // Three channels of 255 would add up to 765; a sum below 60 means less than 20 each on
    // average, so nearly black.
    Color4 dim = renderer->pixel(20, 600);
    EXPECT_LT(dim.r + dim.g + dim.b, 60) << "the game is covered";

    // This comes to the point (683, 972) in the 768 by 1024 window.
    EXPECT_TRUE(overlay.click({768 - 85, 1024 - 52}));  // Close
    EXPECT_FALSE(admob.videoState().playing);
    tick(1, overlay);
    EXPECT_FALSE(overlay.click({100, 500}));
}

TEST_F(HostOverlayTest, ASharedScoreShowsANoteForThreeSeconds) {
    startScene();
    HostOverlay overlay(host, &admob, nullptr);
    host.callStaticMethod("OpenShareActivityWithScore", "(J)V", {int64_t(12)});
    overlay.update(0);
    // Hidden children stay in the tree, so only the visible ones are counted. With no button,
    // video or alert up, the note is the only one.
    auto visibleNotes = [&] {
        int shown = 0;
        for (const auto& child : overlay.root().children()) shown += child->isVisible();
        return shown;
    };
    EXPECT_EQ(visibleNotes(), 1);
    // 2.9 s is just short of the note's three seconds; the next 0.2 s brings it to 3.1 and past
    // them.
    overlay.update(2.9);
    EXPECT_EQ(visibleNotes(), 1);
    overlay.update(0.2);
    EXPECT_EQ(visibleNotes(), 0);
}

// The game's alerts in the window: one at a time over everything, every
// click theirs while one is up, closed by OK or by the keys the host maps
// to dismissAlert().
TEST_F(HostOverlayTest, AlertsShowInTheWindowOneAtATimeUntilDismissed) {
    startScene();
    AlertQueue queue;
    // Takes the place of the recorder from SetUp, so the more-games alert at the end joins this
    // queue as well.
    Platform::install({.messageBox = &queue});
    HostOverlay overlay(host, &admob, nullptr, &queue);
    host.callStaticMethod("showMoreButton", "(I)V", {int32_t(1)});
    overlay.update(0);
    EXPECT_FALSE(overlay.dismissAlert()) << "no alert to close";
    queue.show("you have not sufficient coins.", "Alert ");
    queue.show("No ads try after some time ", "No ads");
    overlay.update(0);
    EXPECT_EQ(overlay.shownView(), "alert");

    auto renderer = OffscreenRenderer::create(768, 1024);
    ASSERT_TRUE(renderer);
    renderer->setOverlay(&overlay.root());
    renderer->drawFrame(*Director::instance().runningScene());
    renderer->screenshot(KELVARA_BINARY_DIR "/host-overlay-alert.png");

    EXPECT_TRUE(overlay.click({384, 30})) << "the more-games button is under the alert";
    EXPECT_TRUE(overlay.click({100, 900})) << "every click is the alert's";
    // Still two: neither click closed an alert, and the one over the button did not add a
    // more-games alert.
    EXPECT_EQ(queue.size(), 2u);

    const AlertView* view = overlay.alertView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(overlay.click(view->okButton()));
    EXPECT_EQ(queue.front(), (Alert{"No ads try after some time ", "No ads"}));
    EXPECT_EQ(overlay.shownView(), "alert") << "the next one takes its place";
    // The way of the keys: true because there was an alert to close, where the same call returned
    // false on the empty queue above.
    EXPECT_TRUE(overlay.dismissAlert());
    EXPECT_EQ(queue.size(), 0u);
    EXPECT_EQ(overlay.shownView(), "");
    EXPECT_TRUE(overlay.click({384, 30})) << "the more-games button again";
    overlay.update(0);
    EXPECT_EQ(queue.front(),
              (Alert{"More games by the makers of Kelvara are on their way.", "More games"}))
        << "its alert is drawn in the window too";
}

// The frame in which a video's end reaches the game (the run goes on) is
// drawn without the video over it.
TEST_F(HostOverlayTest, AFinishedVideoIsGoneFromTheFrameThatResumesTheGame) {
    startScene();
    HostOverlay overlay(host, &admob, nullptr);
    // 61 frames are a little over the second that the first video takes to load.
    for (int i = 0; i < 61; ++i) {
        stepFrames(1);
        overlay.afterFrame(1.0 / 60);
    }
    ASSERT_TRUE(admob.isAvailable("rewarded"));
    admob.show("rewarded");
    stepFrames(1);
    overlay.afterFrame(1.0 / 60);
    ASSERT_TRUE(admob.videoState().playing);
    EXPECT_EQ(overlay.shownView(), "AdMob video");
    int frames = 0;
    // At most 3600 frames, a minute of game time, so that a video that never ends fails the check
    // below instead of hanging the test.
    while (admob.videoState().playing && frames++ < 60 * 60) {
        stepFrames(1);
        overlay.afterFrame(1.0 / 60);
    }
    ASSERT_FALSE(admob.videoState().playing);
    // Checked with no further update: the afterFrame() that ended the video has to have taken its
    // view away too.
    EXPECT_EQ(overlay.shownView(), "") << "the next frame draws the game alone";
}
