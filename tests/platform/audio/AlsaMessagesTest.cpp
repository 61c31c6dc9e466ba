// ALSA prints its errors on stderr itself; the game's terminal should show
// them only through the log: one line for a device that cannot be opened,
// later ones each once and then seldom.

#include "platform/audio/AlsaMessages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/audio/SdlMixerAudio.h"
#include "platform/runtime/Log.h"

using namespace platform;

namespace {

class AlsaMessagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        alsa_ = dlopen("libasound.so.2", RTLD_NOW);
        if (!alsa_) GTEST_SKIP() << "no ALSA on this machine";
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        setLogSink({});
        if (alsa_) dlclose(alsa_);
    }

    // Asks ALSA itself for a device that does not exist, as a sound
    // device's thread might meet a failure at any time.
    void openMissingDevice() {
        using Open = int (*)(void** pcm, const char* name, int stream, int mode);
        auto open = reinterpret_cast<Open>(dlsym(alsa_, "snd_pcm_open"));
        ASSERT_NE(open, nullptr);
        void* pcm = nullptr;
        EXPECT_LT(open(&pcm, "kelvara-no-such-device", 0, 0), 0);
    }

    std::vector<std::string> lines;

  private:
    void* alsa_ = nullptr;
};

}  // namespace

TEST_F(AlsaMessagesTest, ADeviceThatCannotBeOpenedIsOneLineAfterTheMixersOwn) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "kelvara-no-such-device", 1);
    testing::internal::CaptureStderr();
    {
        SdlMixerAudio mixer;
        EXPECT_FALSE(mixer.hasDevice());
    }
    std::string printed = testing::internal::GetCapturedStderr();
    unsetenv("AUDIODEV");
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    EXPECT_TRUE(printed.empty()) << printed.substr(0, 300);
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0].rfind("AudioEngine: cannot open the sound device", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("AudioEngine: ALSA: ", 0), 0u) << lines[1];
    EXPECT_NE(lines[1].find("Unknown PCM kelvara-no-such-device"), std::string::npos) << lines[1];
}

TEST_F(AlsaMessagesTest, WhileOpeningRepeatsAreOneLineAndLaterOnesAreLoggedSeldom) {
    testing::internal::CaptureStderr();
    openWithAlsaMessagesLogged([this] {
        openMissingDevice();
        openMissingDevice();
    });
    for (int i = 0; i < 20; ++i) openMissingDevice();
    std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(printed.empty()) << printed.substr(0, 300);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "AudioEngine: ALSA: Unknown PCM kelvara-no-such-device");
    EXPECT_EQ(lines[1], "AudioEngine: ALSA: Unknown PCM kelvara-no-such-device");
    EXPECT_EQ(lines[2], "AudioEngine: ALSA: Unknown PCM kelvara-no-such-device (the 10th time)");
}
