/*
 * Checks the order and the frame in which rewarded video networks report to their listeners, using
 * simulated networks that play in frame time and scripted ones that report on request. Callbacks
 * are queued and handed over by the director in a later frame, never from within the call that
 * caused them. A frame therefore steps the director first and ticks the networks after it, so what
 * a tick posts arrives one frame later. One listener serves both networks and writes down
 * callbacks with their frame numbers, which the tests compare with expected lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "platform/services/ScriptedAdMob.h"
#include "platform/services/ScriptedUnityAds.h"
#include "platform/services/SimulatedAdMob.h"
#include "platform/services/SimulatedUnityAds.h"
#include "support/HeadlessTest.h"

using namespace platform;

namespace {

// Each tick advances a network by this much, so 60 ticks make a load and 180 a whole video.
// Delivery takes one more frame, hence the many "+ 1" below.
constexpr double kFrame = Director::kDefaultFrameInterval;
constexpr int kVideoFrames = 180;  // AdVideo::kSeconds of frames
constexpr int kLoadFrames = 60;    // SimulatedAdMob::kLoadSeconds of frames

// Writes down each callback with the frame it was delivered in.
class Listener : public AdMobListener, public UnityAdsListener {
  public:
    // Comparing whole events makes a right callback in a wrong frame fail too.
    struct Event {
        uint64_t frame;
        std::string what;
        bool operator==(const Event&) const = default;
    };

    void adMobRewarded(const std::string& currency, double amount) override {
        // The amount is cut to a whole number, so 1.0 reads as "coins 1".
        add("reward " + currency + " " + std::to_string(static_cast<int>(amount)));
    }
    void adMobReceived() override { add("received"); }
    void adMobWillPresent() override { add("will present"); }
    void adMobWillDismiss() override {
        add("will dismiss");
        // The hook runs after the entry is written, so a listener that removes itself here still
        // has "will dismiss" on record. It is empty in the other tests, and calling an empty
        // std::function would throw.
        if (onWillDismiss) onWillDismiss();
    }
    void adMobDidDismiss() override { add("did dismiss"); }
    void adMobFailedToLoad(const std::string& error) override { add("failed " + error); }
    void unityAdsStarted(const std::string& placement) override {
        add("started '" + placement + "'");
    }
    void unityAdsFinished(const std::string& placement, UnityAdsFinishState state) override {
        // Indexed by the enum's value, so the names have to follow the order of
        // UnityAdsFinishState.
        const char* names[] = {"error", "skipped", "completed"};
        add("finished '" + placement + "' " + names[static_cast<int>(state)]);
    }

    std::vector<std::string> whats() const {
        std::vector<std::string> result;
        for (const auto& event : events) result.push_back(event.what);
        return result;
    }

    std::vector<Event> events;
    std::function<void()> onWillDismiss;

  private:
    void add(std::string what) {
        // The frame is read on delivery, not when the network posted the callback.
        events.push_back({Director::instance().frameCount(), std::move(what)});
    }
};

class RewardedVideoTest : public testing_support::HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        setLogSink([](const std::string&) {});
        admob.setListener(&listener);
        unity.setListener(&listener);
    }
    void TearDown() override {
        setLogSink({});
        HeadlessTest::TearDown();
    }

    // What the app does for each frame: step it, then tick the networks.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            // Stepping comes before ticking. Swapped, a callback posted by a tick would arrive in
            // the same frame and the expected frame numbers would be off by one.
            Director::instance().stepFrame();
            admob.tick(kFrame);
            unity.tick(kFrame);
        }
    }

    void loadAdMob() {
        admob.setHasAds(true);
        admob.init();
        // The 60th tick ends the load and the extra frame delivers "received", which is then
        // cleared so that tests start with an available ad and an empty list.
        frames(kLoadFrames + 1);
        listener.events.clear();
    }

    SimulatedAdMob admob;
    SimulatedUnityAds unity;
    Listener listener;
};

}  // namespace

TEST_F(RewardedVideoTest, AnAdMobVideoWatchedToTheEndRewardsBeforeBothDismisses) {
    loadAdMob();
    ASSERT_TRUE(admob.isAvailable("rewarded"));
    uint64_t shown = Director::instance().frameCount();
    admob.show("rewarded");
    // Showing uses up the ad at once, before any frame has passed.
    EXPECT_FALSE(admob.isAvailable("rewarded"));

    // After 179 of 180 ticks a single frame is left to play. The tolerance below absorbs the
    // rounding of that many small steps.
    frames(kVideoFrames - 1);
    EXPECT_EQ(listener.whats(), std::vector<std::string>{"will present"});
    AdVideoState state = admob.videoState();
    EXPECT_TRUE(state.playing);
    EXPECT_EQ(state.network, "AdMob");
    EXPECT_EQ(state.placement, "rewarded");
    EXPECT_NEAR(state.remainingSeconds, kFrame, 1e-9);

    // The first of these frames plays the video out at shown + 180, and the second delivers the
    // callbacks at shown + 181.
    frames(2);
    EXPECT_FALSE(admob.videoState().playing);
    // Posted by the last tick of the video, delivered together in the next frame.
    std::vector<Listener::Event> expected = {
        {shown + 1, "will present"},
        {shown + kVideoFrames + 1, "reward coins 1"},
        {shown + kVideoFrames + 1, "will dismiss"},
        {shown + kVideoFrames + 1, "did dismiss"},
    };
    EXPECT_EQ(listener.events, expected);

    // The next ad loads for a second, then can be shown again.
    EXPECT_FALSE(admob.isAvailable("rewarded"));
    frames(kLoadFrames);
    EXPECT_TRUE(admob.isAvailable("rewarded"));
    EXPECT_EQ(listener.whats().back(), "received");
}

TEST_F(RewardedVideoTest, AnAdMobVideoClosedEarlyDismissesWithoutAReward) {
    loadAdMob();
    admob.show("rewarded");
    frames(90);
    // Playing stops right away, while the dismisses wait for the next frame. The 180 frames that
    // follow would be enough for a reward to turn up if the video still ran, and they also cover
    // the reload that ends in "received".
    admob.closeEarly();
    EXPECT_FALSE(admob.videoState().playing);
    frames(kVideoFrames);
    std::vector<std::string> expected = {"will present", "will dismiss", "did dismiss", "received"};
    EXPECT_EQ(listener.whats(), expected);
}

TEST_F(RewardedVideoTest, WithoutAdsAdMobHasNothingAndItsLoadsFail) {
    admob.setHasAds(false);
    admob.init();
    frames(kLoadFrames + 1);
    EXPECT_FALSE(admob.isAvailable("rewarded"));
    // With no ad to show the call does nothing, so "will present" is missing from the list.
    admob.show("rewarded");
    EXPECT_FALSE(admob.videoState().playing);
    EXPECT_EQ(listener.whats(), std::vector<std::string>{"failed No fill"});

    // Caching starts another load. After 59 frames it is still running, the 60th fails it and the
    // 61st delivers the failure.
    admob.cache("rewarded");
    frames(kLoadFrames - 1);
    EXPECT_EQ(listener.events.size(), 1u);
    frames(2);
    EXPECT_EQ(listener.whats(), (std::vector<std::string>{"failed No fill", "failed No fill"}));

    // Ads switched on are there at once.
    admob.setHasAds(true);
    EXPECT_TRUE(admob.isAvailable("rewarded"));
}

TEST_F(RewardedVideoTest, AUnityVideoStartsThenFinishesCompletedOrSkipped) {
    EXPECT_FALSE(unity.isReady(""));
    // Unlike AdMob here, this network needs neither init() nor loading time: it is ready as soon
    // as it has ads, and again right after a video.
    unity.setHasAds(true);
    ASSERT_TRUE(unity.isReady(""));
    unity.show("");
    EXPECT_FALSE(unity.isReady(""));
    EXPECT_EQ(unity.videoState().network, "UnityAds");
    frames(kVideoFrames + 1);
    EXPECT_EQ(listener.whats(), (std::vector<std::string>{"started ''", "finished '' completed"}));

    listener.events.clear();
    unity.show("");
    frames(10);
    unity.closeEarly();
    // Long enough for the closed video to have run out, which shows that no "completed" follows
    // "skipped".
    frames(kVideoFrames);
    EXPECT_EQ(listener.whats(), (std::vector<std::string>{"started ''", "finished '' skipped"}));
    EXPECT_TRUE(unity.isReady(""));
}

TEST_F(RewardedVideoTest, ARemovedListenerGetsNothingMoreEvenWhatWasAlreadyQueued) {
    loadAdMob();
    // The continue offer removes itself on the first dismiss.
    listener.onWillDismiss = [this] {
        admob.removeListener();
        unity.removeListener();
    };
    admob.show("rewarded");
    frames(kVideoFrames + 1);
    EXPECT_EQ(listener.whats(),
              (std::vector<std::string>{"will present", "reward coins 1", "will dismiss"}));

    listener.events.clear();
    unity.setHasAds(true);
    // The video starts with no listener, and one is then set and removed before a frame passes.
    // The 180 + 60 + 2 frames leave time for the whole video and for an AdMob reload, and neither
    // may be heard.
    unity.show("");
    unity.setListener(&listener);
    unity.removeListener();
    frames(kVideoFrames + kLoadFrames + 2);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(RewardedVideoTest, ScriptedNetworksDeliverWhatTheScriptAsksForInTheNextFrame) {
    ScriptedAdMob scriptedAdMob;
    ScriptedUnityAds scriptedUnity;
    scriptedAdMob.setListener(&listener);
    scriptedUnity.setListener(&listener);
    scriptedAdMob.setAvailable(true);
    EXPECT_TRUE(scriptedAdMob.isAvailable("rewarded"));
    // A scripted show() is only recorded. No "will present" follows, since callbacks come solely
    // from the requests below.
    scriptedAdMob.show("rewarded");
    EXPECT_FALSE(scriptedUnity.isReady(""));

    scriptedAdMob.reward();
    scriptedAdMob.dismiss();
    scriptedAdMob.failToLoad();
    scriptedUnity.finish("", UnityAdsFinishState::Skipped);
    EXPECT_TRUE(listener.events.empty());
    // Four requests to two networks give five callbacks, as dismiss() posts both dismisses. They
    // arrive in the order requested, and stepping the director is enough because scripted networks
    // need no tick.
    stepFrames(1);
    std::vector<std::string> expected = {"reward coins 1", "will dismiss", "did dismiss",
                                         "failed No fill", "finished '' skipped"};
    EXPECT_EQ(listener.whats(), expected);

    // Calls made through the service interface are listed, while the script's own requests, such
    // as setAvailable() and reward(), are not.
    std::vector<ServiceCall> calls = {
        {"AdMob", "setListener", {}, ""},
        {"AdMob", "isAvailable", {"rewarded"}, "true"},
        {"AdMob", "show", {"rewarded"}, ""},
    };
    EXPECT_EQ(scriptedAdMob.calls(), calls);
    EXPECT_EQ(scriptedUnity.calls().back(), (ServiceCall{"UnityAds", "isReady", {""}, "false"}));
}

TEST(RewardedVideoDefaultsTest, WithoutAnInstalledNetworkThereIsNeverAnAd) {
    EXPECT_FALSE(Platform::adMob().isAvailable("rewarded"));
    EXPECT_FALSE(Platform::unityAds().isReady(""));
    ScriptedAdMob admob;
    admob.setAvailable(true);
    Platform::install({.adMob = &admob});
    EXPECT_TRUE(Platform::adMob().isAvailable("rewarded"));
    Platform::uninstall();
    // The scripted network still has its ad, so false shows that the platform has gone back to its
    // default.
    EXPECT_FALSE(Platform::adMob().isAvailable("rewarded"));
}
