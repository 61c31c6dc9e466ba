/*
 * Brings the game to a known state before each test and undoes it afterwards. SetUp resets the
 * game's shared objects, points storage at a fresh folder, installs the platform record and then
 * resets the Java host. TearDown waits for Java's unpacking, takes the shared objects down, puts
 * back the host found at the start and reads the VM's output last. Between the two, tests advance
 * the game by stepping the Director's frames by hand.
 */
#ifdef KELVARA_JNI_TESTS

#include "JniGameTest.h"

#include <unistd.h>

#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Random.h"
#include "platform/storage/UserDefault.h"
#include "screens/MainScreen.h"
#include "shell/Globals.h"
#include "shell/testSplash.h"

using namespace platform;

void JniGameTest::SetUp() {
    ASSERT_NE(java().vm(), nullptr) << "no Java VM: " << java().takeOutput();
    ASSERT_NE(java().host(), nullptr) << "no host class: " << java().takeOutput();
    ASSERT_NE(java().hostWithoutCachePath(), nullptr) << java().takeOutput();
    // Saved before installPlatform replaces the record, since TearDown has to put this same host
    // back.
    loadedHost_ = &Platform::host();

    auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = std::filesystem::temp_directory_path() /
              ("kelvara-jni-" + std::to_string(::getpid()) + "-" + test->name());
    // An aborted run may have left a folder under the same process id and test name.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "cache");
    std::filesystem::create_directories(folder_ / "data");

    resetGlobals();
    Clock::fix(1'700'000'000);
    Random::seed(7);
    Director::reset();
    TextureCache::instance().clear();
    FileUtils& files = FileUtils::instance();
    files.setWritablePath(dataFolder());
    files.setResourceRoot(KELVARA_BUNDLED_RESOURCES);
    ASSERT_TRUE(UserDefault::instance().open(dataFolder() + UserDefault::kDefaultFileName));
    installPlatform(loadedHost_);
    Director::instance().setFrameSize({768, 1024});

    JNIEnv* env = java().env();
    jstring cache = env->NewStringUTF(cacheFolder().c_str());
    jstring archive = env->NewStringUTF(KELVARA_RESOURCE_ARCHIVE);
    java().call(java().host(), "reset", "(Ljava/lang/String;Ljava/lang/String;)V", cache, archive);
    env->DeleteLocalRef(cache);
    env->DeleteLocalRef(archive);
    // The reset above is called on the usual host class; calls the other class still holds from an
    // earlier test are dropped here.
    java().takeCalls(java().hostWithoutCachePath());
}

void JniGameTest::TearDown() {
    // No Java thread may call into the game once it is gone.
    java().call(java().host(), "awaitUnpacking", "()V");
    Director::reset();
    TextureCache::instance().clear();
    UserDefault::instance().close();
    FileUtils::instance().setSearchPaths({});
    FileUtils::instance().setWritablePath("");
    // What loading the library installed.
    Platform::install({.host = loadedHost_});
    // Freed after the install above, when the platform record no longer points to it.
    otherHost_.reset();
    Clock::unfix();
    resetGlobals();
    std::error_code error;
    std::filesystem::remove_all(folder_, error);

    std::string output = java().takeOutput();
    EXPECT_EQ(output.find("WARNING"), std::string::npos) << output;
}

void JniGameTest::useHostWithoutCachePath() {
    otherHost_ = std::make_unique<JniHost>(java().vm(), java().hostWithoutCachePath());
    installPlatform(otherHost_.get());
}

void JniGameTest::installPlatform(HostActivity* host) {
    // The record points at this fixture's own members, so another must be installed before the
    // fixture is destroyed.
    Platform::install({.audio = &audio_, .messageBox = &alerts_, .host = host});
}

void JniGameTest::stepFrames(int count) {
    for (int i = 0; i < count; ++i) Director::instance().stepFrame();
}

bool JniGameTest::stepUntilMainScreen(int limit) {
    // The check comes before the step, so no frame runs if the menu is already up.
    for (int i = 0; i < limit && !isMainScreenRunning(); ++i) stepFrames(1);
    return isMainScreenRunning();
}

bool JniGameTest::isSplashRunning() const {
    return runningScreen<testSplash>() != nullptr;
}

bool JniGameTest::isMainScreenRunning() const {
    return runningScreen<MainScreen>() != nullptr;
}

#endif  // KELVARA_JNI_TESTS
