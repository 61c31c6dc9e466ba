#pragma once
// A fixture that runs the game from libkelvara.so with the Java test host as
// its host activity, the way the desktop executable runs it headless: a
// store and a cache folder of its own, recording sound and alerts beside the
// Java host in one platform record, no drawing, a 768 x 1024 window, a fixed
// clock and seed. Each test ends by checking that the VM printed no JNI
// warning.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TestJavaVm.h"
#include "platform/audio/RecordingAudio.h"
#include "platform/host/HostActivity.h"
#include "platform/host/RecordingMessageBox.h"
#include "platform/host/jni/JniHost.h"

class JniGameTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void stepFrames(int count);
    // Steps until the main menu runs, at most `limit` frames.
    bool stepUntilMainScreen(int limit);
    bool isSplashRunning() const;
    bool isMainScreenRunning() const;
    std::vector<platform::MessageBoxCall> alerts() const { return alerts_.calls(); }

    // Makes com.jni.NativeJNI.HostWithoutCachePath the host until the test ends.
    void useHostWithoutCachePath();

    // The calls the Java host recorded since the last take.
    std::vector<std::string> hostCalls() { return java().takeCalls(java().host()); }
    TestJavaVm& java() { return TestJavaVm::instance(); }

    std::string cacheFolder() const { return (folder_ / "cache").string(); }
    std::string dataFolder() const { return (folder_ / "data").string() + "/"; }

  private:
    // The recording sound and alerts with that host.
    void installPlatform(platform::HostActivity* host);

    std::filesystem::path folder_;
    platform::HostActivity* loadedHost_ = nullptr;
    std::unique_ptr<platform::JniHost> otherHost_;
    platform::RecordingAudio audio_;
    platform::RecordingMessageBox alerts_;
};
