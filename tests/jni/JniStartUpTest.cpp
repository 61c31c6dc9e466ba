/*
 * Starts the game as the app would and follows it from launch through the splash to the main menu,
 * with Java doing the unpacking on a thread of its own. Frames advance only when a test steps
 * them, so a test can look at the state between a Java thread's call and the frame that acts on
 * it. Other cases let the unpacking fail, report from Java threads, or take the cache path away.
 */
#ifdef KELVARA_JNI_TESTS

#include <filesystem>

#include "JniGameTest.h"
#include "platform/files/FileUtils.h"
#include "platform/runtime/Director.h"
#include "platform/storage/UserDefault.h"
#include "shell/AppDelegate.h"
#include "shell/ArchivePassword.h"
#include "shell/Globals.h"

using namespace platform;

using JniStartUpTest = JniGameTest;
using Calls = std::vector<std::string>;

namespace {

// The splash asks the host for the archive 1.5 s after it starts.
constexpr int kFramesUntilUnpackRequest = 90;

}  // namespace

TEST_F(JniStartUpTest, TheJavaHostUnpacksTheArchiveAndTheMainMenuFollows) {
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    // The order is the order of lookup: the cache folder comes first, which is why lane_bg.png is
    // found there below.
    EXPECT_EQ(FileUtils::instance().searchPaths(),
              (Calls{cacheFolder(), cacheFolder() + "/Resources/", dataFolder() + "Resources/"}));
    stepFrames(kFramesUntilUnpackRequest);
    EXPECT_TRUE(isSplashRunning());
    // The first call comes from the launch and the second from the splash. Taking them here leaves
    // the later check with the main menu's call alone.
    EXPECT_EQ(hostCalls(), (Calls{"getCashPath", "unzipResources"}));
    std::string received = java().getString(java().host(), "unzipPassword");
    EXPECT_EQ(received.size(), 38u);
    // Compared without printing: a mismatch must not put the password in the log.
    EXPECT_TRUE(received == archivePassword()) << "the password changed on its way to Java";

    // Unpacking runs on its own Java thread, so without this wait the file checks below would race
    // with it.
    java().call(java().host(), "awaitUnpacking", "()V");
    EXPECT_EQ(java().getString(java().host(), "unzipCallbackThread"), "host-unzip");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(cacheFolder()) / "lane_bg.png"));
    EXPECT_EQ(FileUtils::instance().fullPathForFilename("lane_bg.png"),
              cacheFolder() + "/lane_bg.png");

    ASSERT_TRUE(stepUntilMainScreen(30));
    EXPECT_EQ(hostCalls(), Calls{"showMoreButton 1"});
    EXPECT_TRUE(alerts().empty());
}

TEST_F(JniStartUpTest, AFailedUnpackingKeepsTheSplashWithAnAlert) {
    // Set before the splash asks for the archive, so that the request finds no file to unpack.
    java().setString(java().host(), "archivePath", cacheFolder() + "/missing.zip");
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    stepFrames(kFramesUntilUnpackRequest);
    java().call(java().host(), "awaitUnpacking", "()V");
    EXPECT_EQ(java().getString(java().host(), "unzipCallbackThread"), "host-unzip");
    // Twice the 30 frames within which the main menu must appear after a successful unpacking.
    stepFrames(60);
    EXPECT_TRUE(isSplashRunning());
    EXPECT_EQ(alerts(),
              (std::vector<MessageBoxCall>{
                  {"There is some problem in downloading the Image. Please restart game", ""}}));
}

TEST_F(JniStartUpTest, AScaleAskedForOnAJavaThreadIsCarriedOutOnTheFrameLoop) {
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    stepFrames(1);
    Scene* scene = Director::instance().runningScene();
    ASSERT_NE(scene, nullptr);

    java().call(java().host(), "scaleViewFromThread", "(F)V", 0.9f);
    EXPECT_EQ(scaleRatio, 1.0f) << "nothing happens on the Java thread";
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio"), 1.0f);

    // One frame is enough for the ratio and its stored copy to change together; the scene's own
    // scale is checked 31 frames later.
    stepFrames(1);
    EXPECT_EQ(scaleRatio, 0.9f);
    EXPECT_EQ(UserDefault::instance().getFloatForKey("ScaleRatio"), 0.9f);
    EXPECT_EQ(scene->anchorPoint(), Vec2(0.5f, 1.0f));
    stepFrames(31);
    EXPECT_FLOAT_EQ(scene->scaleY(), 0.9f);
    // Only the vertical scale follows the ratio.
    EXPECT_EQ(scene->scaleX(), 1.0f);
}

TEST_F(JniStartUpTest, AFailedImageDownloadOnAJavaThreadShowsTheAlert) {
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    stepFrames(1);
    java().call(java().host(), "reportImageDownloadFromThread", "(Z)V", JNI_TRUE);
    // A successful report must stay silent for two frames, though a failed one shows its alert
    // after one, as the next step proves.
    stepFrames(2);
    EXPECT_TRUE(alerts().empty());
    java().call(java().host(), "reportImageDownloadFromThread", "(Z)V", JNI_FALSE);
    stepFrames(1);
    EXPECT_EQ(alerts(), (std::vector<MessageBoxCall>{
                            {"There is some problem in downloading the Image. Please try after "
                             "some time.",
                             ""}}));
}

TEST_F(JniStartUpTest, AHostWithoutACachePathStillStartsUp) {
    // Switched before the launch, because the launch is when the cache path is asked for.
    useHostWithoutCachePath();
    ASSERT_TRUE(AppDelegate::applicationDidFinishLaunching());
    EXPECT_FALSE(java().env()->ExceptionCheck());
    // The missing path counts as empty text, so "" + "/Resources/" gives the second entry, and the
    // data folder's entry is unchanged.
    EXPECT_EQ(FileUtils::instance().searchPaths(),
              (Calls{"", "/Resources/", dataFolder() + "Resources/"}));
    stepFrames(kFramesUntilUnpackRequest);
    EXPECT_TRUE(isSplashRunning());
    EXPECT_EQ(java().takeCalls(java().hostWithoutCachePath()), Calls{"unzipResources"});
}

#endif  // KELVARA_JNI_TESTS
