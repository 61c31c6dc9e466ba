/*
 * Drives the SDL mixer backend through the AudioEngine interface, once on SDL's dummy driver and
 * once with no usable driver. Every test gets a temporary sound folder and a captured log from
 * SoundFolder, so bad files and a missing device are judged by return values and by the number of
 * log lines. Real MP3s are made with lame: the playback test is skipped without it, while the
 * bad-file test goes on with no music.
 */
#include "platform/audio/SdlMixerAudio.h"

#include <stdlib.h>

#include <random>
#include <string>

#include "SoundFolder.h"

using platform::AudioEngine;
using platform::SdlMixerAudio;

class SdlMixerAudioTest : public SoundFolder {
  protected:
    // Never the machine's real speakers.
    void SetUp() override {
        // SDL reads this variable when its audio starts, so it must be set before a test
        // constructs its mixer.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SoundFolder::SetUp();
    }
};

TEST_F(SdlMixerAudioTest, PlaysMp3MusicAndEffects) {
    if (!writeMp3("tone.mp3")) GTEST_SKIP() << "lame is not installed";
    SdlMixerAudio mixer;
    AudioEngine& audio = mixer;
    ASSERT_TRUE(mixer.hasDevice());

    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("tone.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "a stopped track plays again";
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // An id of 0 means failure, as the tests below expect for bad files and a missing device. Two
    // plays of one file must get different ids.
    unsigned first = audio.playEffect("tone.mp3");
    unsigned second = audio.playEffect("tone.mp3", false, 1.0f, -1.0f, 0.5f);
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, 0u);
    EXPECT_NE(first, second);
    audio.stopAllEffects();
    EXPECT_TRUE(logLines().empty());
}

TEST_F(SdlMixerAudioTest, VolumesAreClampedAndKept) {
    SdlMixerAudio mixer;
    AudioEngine& audio = mixer;
    struct Case {
        float asked, kept;
    };
    // 2.0 comes back as 1.0 and -1.0 as 0.0, so the kept range is 0 to 1. These values are exact
    // as floats, so plain equality works.
    for (Case c : {Case{0.5f, 0.5f}, Case{2.0f, 1.0f}, Case{-1.0f, 0.0f}}) {
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
    }
}

TEST_F(SdlMixerAudioTest, BadFilesAreLoggedOnceAndIgnored) {
    const bool haveMusic = writeMp3("tone.mp3");
    // The fixed seed gives the same 20000 bytes on each run, so a failure can be repeated.
    std::mt19937 random(3);
    std::string garbage(20000, '\0');
    for (char& byte : garbage) byte = static_cast<char>(random());
    writeFile("garbage.mp3", garbage);
    writeFile("empty.mp3", "");
    writeFile("text.mp3", "this is not a sound\n");
    // The decoder would play a cut-off file up to the cut without a word.
    writeFile("cut.mp3", silentMp3().substr(0, 600));

    SdlMixerAudio mixer;
    AudioEngine& audio = mixer;
    ASSERT_TRUE(mixer.hasDevice());
    if (haveMusic) audio.playBackgroundMusic("tone.mp3", true);

    for (const char* name : {"missing.mp3", "garbage.mp3", "empty.mp3", "text.mp3", "cut.mp3"}) {
        SCOPED_TRACE(name);
        // Three rounds as music and as effect make six requests for each name, yet one log line
        // may name it: both uses share the same report.
        for (int i = 0; i < 3; ++i) {
            audio.playBackgroundMusic(name, false);
            EXPECT_EQ(audio.playEffect(name), 0u);
        }
        EXPECT_EQ(countLogLines(name), 1);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), haveMusic) << "the playing track goes on";
    }
    // Five bad names with one line each; the good track adds none.
    EXPECT_EQ(logLines().size(), 5u);
}

TEST_F(SdlMixerAudioTest, WithoutASoundDeviceItIsSilentAndSaysSoOnce) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    writeFile("coin.mp3", silentMp3());
    {
        // The inner scope destroys the mixer before the final count, so a line logged during its
        // shutdown would be counted as well.
        SdlMixerAudio mixer;
        AudioEngine& audio = mixer;
        EXPECT_FALSE(mixer.hasDevice());
        EXPECT_EQ(countLogLines("sound is off"), 1);
        audio.playBackgroundMusic("coin.mp3", true);
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(audio.playEffect("coin.mp3"), 0u);
        audio.setEffectsVolume(0.0f);
        EXPECT_EQ(audio.effectsVolume(), 0.0f);
        audio.stopAllEffects();
        audio.stopBackgroundMusic(true);
    }
    EXPECT_EQ(logLines().size(), 1u);
    // The environment belongs to the whole process and outlives this test.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}
