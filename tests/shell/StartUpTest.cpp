/*
 * Runs the application's launch from the finish-launching call to the main screen, with a small
 * host registered in place of the device. The launch sets the design size, device flags and search
 * paths, seeds the store and shows the splash. The splash asks the host to unpack an archive and
 * moves on once a success notice arrives through NativeCallbacks. Window, store and host must be
 * ready before the launch call. Globals outlive a test, so the fixture resets them on both sides.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/files/FileUtils.h"
#include "platform/host/HostRegistry.h"
#include "platform/host/NativeCallbacks.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/storage/UserDefault.h"
#include "screens/MainScreen.h"
#include "shell/AppDelegate.h"
#include "shell/Globals.h"
#include "shell/testSplash.h"
#include "support/HeadlessTest.h"
#include "support/TemporaryStore.h"

using namespace platform;
using testing_support::HeadlessTest;

class StartUpTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(store_.open());
        host_.registerStaticMethod(
            "getCashPath", "()Ljava/lang/String;",
            [](const std::vector<HostValue>&) { return HostValue{std::string("/cache")}; });
        host_.registerStaticMethod("unzipResources", "(Ljava/lang/String;)V",
                                   [this](const std::vector<HostValue>& args) {
                                       unzipRequests.push_back(*hostString(args.at(0)));
                                       return HostValue{};
                                   });
        // Platform receives a pointer to this fixture's host, which is why TearDown uninstalls it
        // while the fixture still exists.
        Platform::install({.host = &host_});
        resetGlobals();
    }
    void TearDown() override {
        Platform::uninstall();
        store_.erase();
        resetGlobals();
        HeadlessTest::TearDown();
    }
    // Any name other than "testSplash" asks for MainScreen, so a misspelt name is not noticed.
    bool running(const char* type) {
        if (std::string(type) == "testSplash") return runningScreen<testSplash>();
        return runningScreen<MainScreen>();
    }
    testing_support::TemporaryStore store_{"kelvara-startup"};
    HostRegistry host_;
    std::vector<std::string> unzipRequests;
};

TEST_F(StartUpTest, WindowClassesSetTheDesignAndTheDeviceFlags) {
    struct Case {
        float w, h;
        Size design;
        bool iphone;
        float i5;
    } cases[] = {
        {768, 1024, {768, 1024}, false, 0},   {1536, 2048, {768, 1024}, false, 0},
        {1080, 1920, {768, 1024}, true, 144}, {1920, 1080, {1024, 768}, true, 0},
        {1280, 800, {1024, 768}, false, 0},   {2048, 1536, {1024, 768}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        // The flags are globals, so without a reset one window's result could pass for the next
        // one's.
        resetGlobals();
        setWindow(c.w, c.h);
        ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
        Director& director = Director::instance();
        EXPECT_EQ(director.designResolutionSize(), c.design);
        EXPECT_EQ(isIphone, c.iphone);
        EXPECT_EQ(I5Height, c.i5);
    }
    // The last case is 2048x1536, exactly twice the 1024x768 design, so the full design height is
    // visible.
    EXPECT_NEAR(Director::instance().visibleSize().height, 768, 1e-3);
}

TEST_F(StartUpTest, SearchPathsStartWithTheHostsCache) {
    FileUtils::instance().setWritablePath("/data/");
    AppDelegate::applicationDidFinishLaunching();
    // The file helper is shared by the whole process, so the path is put back before the results
    // are compared.
    FileUtils::instance().setWritablePath("");
    EXPECT_EQ(FileUtils::instance().searchPaths(),
              (std::vector<std::string>{"/cache", "/cache/Resources/", "/data/Resources/"}));
    EXPECT_EQ(UserDefault::instance().getIntegerForKey("TotaleCoin"), 100) << "seeded";
}

TEST_F(StartUpTest, SplashAsksForTheArchiveAndLeavesAfterTheHostAnswers) {
    AppDelegate::applicationDidFinishLaunching();
    stepFrames(1);
    EXPECT_TRUE(running("testSplash"));
    // 1 + 88 = 89 frames are about 1.48 s, just short of the request; the 90th frame reaches 1.5
    // s.
    stepFrames(88);
    EXPECT_TRUE(unzipRequests.empty());
    stepFrames(1);
    ASSERT_EQ(unzipRequests.size(), 1u) << "1.5 s in";
    EXPECT_EQ(unzipRequests[0].size(), 38u);
    NativeCallbacks::notifyUnzipFinished(true);
    stepFrames(1);
    EXPECT_EQ(zipFlag.load(), 0) << "consumed by the splash";
    // After the frame that consumed the answer the splash stays for 12 more, and the change
    // follows within the next two.
    stepFrames(12);
    EXPECT_TRUE(running("testSplash"));
    stepFrames(2);
    EXPECT_TRUE(running("MainScreen"));
}

TEST_F(StartUpTest, EarlySuccessIsConsumedAtOnceAndFailureKeepsTheSplash) {
    AppDelegate::applicationDidFinishLaunching();
    // The answer comes before the first frame and long before the request at 1.5 s, yet the splash
    // accepts it: 20 frames are enough to reach the main screen.
    NativeCallbacks::notifyUnzipFinished(true);
    stepFrames(20);
    EXPECT_TRUE(running("MainScreen"));

    // A second launch within the same test needs a new director, and the window has to be set on
    // it again.
    Director::reset();
    setWindow(768, 1024);
    AppDelegate::applicationDidFinishLaunching();
    NativeCallbacks::notifyUnzipFinished(false);
    // 300 frames are 5 s, far beyond the request, so a failure leaves no timer that would move on
    // regardless.
    stepFrames(300);
    EXPECT_TRUE(running("testSplash"));
}

TEST_F(StartUpTest, ScaleCallbackRunsOnTheFrameLoopWhereverItComesFrom) {
    AppDelegate::applicationDidFinishLaunching();
    stepFrames(1);
    Scene* scene = Director::instance().runningScene();

    NativeCallbacks::notifyViewScaleChanged(0.9f);
    EXPECT_EQ(scaleRatio, 0.9f) << "on the frame-loop thread it runs at once";
    EXPECT_EQ(scene->numberOfRunningActions(), 1u);
    // The scaling takes half a second, or 30 frames; one more lets it settle on the final value.
    stepFrames(31);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.9f);

    std::thread host([] { NativeCallbacks::notifyViewScaleChanged(0.8f); });
    // After the join the notice has certainly been given, so an unchanged ratio means it is
    // waiting and not merely late.
    host.join();
    EXPECT_EQ(scaleRatio, 0.9f) << "from another thread it waits for the next frame";
    stepFrames(1);
    EXPECT_EQ(scaleRatio, 0.8f);
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio"), 0.8f);
    stepFrames(31);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.8f);
}

TEST_F(StartUpTest, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    AppDelegate::applicationDidFinishLaunching();
    stepFrames(1);
    uint64_t frames = Director::instance().frameCount();
    AppDelegate::applicationDidEnterBackground();
    stepFrames(10);
    // Steps asked for in the background do not count as frames; after the return all ten do.
    EXPECT_EQ(Director::instance().frameCount(), frames);
    AppDelegate::applicationWillEnterForeground();
    stepFrames(10);
    EXPECT_EQ(Director::instance().frameCount(), frames + 10);
}
