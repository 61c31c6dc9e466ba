/*
 * Checks an audio engine that notes down the calls made to it instead of needing a sound device.
 * Calls go in through the AudioEngine interface and come out as a list of names with arguments, or
 * through an observer; volumes, the music state and the log are checked beside them. Sound files
 * are written to a folder first, because missing or damaged ones are refused. The last test goes
 * through the Platform's installed services instead of the fixture.
 */
#include "platform/audio/RecordingAudio.h"

#include <string>
#include <vector>

#include "SoundFolder.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"

using platform::AudioCall;
using platform::AudioEngine;
using platform::Platform;
using platform::RecordingAudio;

namespace platform {
// Lets gtest print a readable call when a comparison fails. It has to be in the namespace of
// AudioCall, since gtest finds it by argument-dependent lookup.
void PrintTo(const AudioCall& call, std::ostream* out) {
    *out << call.name << "(";
    for (size_t i = 0; i < call.arguments.size(); ++i) {
        *out << (i ? ", " : "") << ::testing::PrintToString(call.arguments[i]);
    }
    *out << ")";
}
}  // namespace platform

class RecordingAudioTest : public SoundFolder {
  protected:
    void SetUp() override {
        SoundFolder::SetUp();
        writeFile("coin.mp3", silentMp3());
        writeFile("music.mp3", silentMp3(8));
    }

    RecordingAudio recorder;
    // The tests call through the interface, as a game would, and use `recorder` for the recording
    // side. Members are initialised in the order of declaration, so this has to stay below it.
    AudioEngine& audio = recorder;
};

TEST_F(RecordingAudioTest, KeepsEveryCallWithItsArguments) {
    audio.playBackgroundMusic("music.mp3", true);
    audio.playEffect("coin.mp3");
    audio.playEffect("coin.mp3", true, 1.5f, -0.5f, 0.25f);
    audio.setEffectsVolume(0.0f);
    audio.setBackgroundMusicVolume(1.0f);
    audio.stopBackgroundMusic();
    audio.stopAllEffects();
    EXPECT_EQ(audio.effectsVolume(), 0.0f);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    // Arguments left out by the caller are recorded with their defaults, as in the first
    // playEffect. Names are wrapped in std::string because a bare literal is a pointer, which C++
    // can also convert to bool.
    const std::vector<AudioCall> expected = {
        {"playBackgroundMusic", {std::string("music.mp3"), true}},
        {"playEffect", {std::string("coin.mp3"), false, 1.0f, 0.0f, 1.0f}},
        {"playEffect", {std::string("coin.mp3"), true, 1.5f, -0.5f, 0.25f}},
        {"setEffectsVolume", {0.0f}},
        {"setBackgroundMusicVolume", {1.0f}},
        {"stopBackgroundMusic", {false}},
        {"stopAllEffects", {}},
    };
    EXPECT_EQ(recorder.calls(), expected) << "reads are not calls";
}

TEST_F(RecordingAudioTest, KeepsTheStateARealBackendWouldReport) {
    EXPECT_EQ(audio.backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(audio.effectsVolume(), 1.0f);

    struct Case {
        float asked, kept;
    };
    // Volumes are limited to the range 0 to 1: 1.5 is kept as 1 and -0.25 as 0.
    for (Case c : {Case{0.5f, 0.5f}, Case{1.5f, 1.0f}, Case{-0.25f, 0.0f}, Case{0.0f, 0.0f}}) {
        audio.setBackgroundMusicVolume(c.asked);
        audio.setEffectsVolume(c.asked);
        EXPECT_EQ(audio.backgroundMusicVolume(), c.kept) << c.asked;
        EXPECT_EQ(audio.effectsVolume(), c.kept) << c.asked;
    }

    audio.playBackgroundMusic("music.mp3", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    unsigned first = audio.playEffect("coin.mp3");
    unsigned second = audio.playEffect("coin.mp3");
    // Zero is what a refused effect returns, so an effect that plays needs another number, and a
    // different one each time.
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
}

TEST_F(RecordingAudioTest, MissingFileIsLoggedOnceAndStillRecorded) {
    audio.playBackgroundMusic("music.mp3", true);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(audio.playEffect("nowhere.mp3"), 0u);
        audio.playBackgroundMusic("nowhere.mp3", true);
    }
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the playing track goes on";
    // Six refused plays, three as effect and three as music, share one log line for the file.
    EXPECT_EQ(countLogLines("nowhere.mp3"), 1);
    EXPECT_EQ(logLines().size(), 1u);
    // One good call plus 3 * 2 refused ones.
    EXPECT_EQ(recorder.calls().size(), 7u);
}

TEST_F(RecordingAudioTest, DamagedFileIsLoggedOnceAndDoesNotPlay) {
    std::string good = silentMp3();
    // The cut has to be shorter than the whole file: substr would otherwise return all of it and
    // the file would be intact.
    writeFile("cut.mp3", good.substr(0, 600));
    writeFile("noise.mp3", std::string(good.size(), '\x5A'));
    audio.playBackgroundMusic("music.mp3", true);
    for (const char* name : {"cut.mp3", "noise.mp3"}) {
        SCOPED_TRACE(name);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(audio.playEffect(name), 0u);
            audio.playBackgroundMusic(name, true);
        }
        EXPECT_EQ(countLogLines(name), 1);
    }
    EXPECT_EQ(countLogLines("truncated"), 1);
    EXPECT_EQ(countLogLines("not an MP3 file"), 1);
    EXPECT_EQ(logLines().size(), 2u);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying()) << "the playing track goes on";
    // One call for the good track and 2 files * 3 rounds * 2 calls make 13.
    EXPECT_EQ(recorder.calls().size(), 13u) << "refused plays are still calls";
}

TEST_F(RecordingAudioTest, ObserverSeesEachCallAsItHappens) {
    std::vector<AudioCall> seen;
    recorder.setObserver([&](const AudioCall& call) {
        seen.push_back(call);
        EXPECT_EQ(recorder.calls().back(), call) << "kept by the time the observer hears of it";
    });
    audio.playEffect("coin.mp3");
    audio.setEffectsVolume(0.5f);
    // An empty function detaches the observer. The next call is still recorded, hence three calls
    // kept but two seen.
    recorder.setObserver({});
    audio.stopAllEffects();

    EXPECT_EQ(seen, (std::vector<AudioCall>{
                        {"playEffect", {std::string("coin.mp3"), false, 1.0f, 0.0f, 1.0f}},
                        {"setEffectsVolume", {0.5f}},
                    }));
    EXPECT_EQ(recorder.calls().size(), 3u);
}

// With keeping switched off the list stays empty however many calls come in, while the observer
// gets all 1000 + 1 of them in order.
TEST_F(RecordingAudioTest, WithoutKeepingTheObserverStillHearsEveryCall) {
    std::vector<AudioCall> seen;
    recorder.setObserver([&](const AudioCall& call) { seen.push_back(call); });
    recorder.setKeepsCalls(false);
    for (int i = 0; i < 1000; ++i) audio.playEffect("coin.mp3");
    audio.setEffectsVolume(0.0f);

    EXPECT_TRUE(recorder.calls().empty());
    ASSERT_EQ(seen.size(), 1001u);
    EXPECT_EQ(seen.back(), (AudioCall{"setEffectsVolume", {0.0f}}));
    EXPECT_EQ(audio.effectsVolume(), 0.0f) << "the state is kept all the same";
}

TEST(PlatformAudioTest, AnInstalledRecorderHearsTheCallsUntilItIsUninstalled) {
    AudioEngine& fallback = Platform::audio();

    RecordingAudio installed;
    Platform::install({.audio = &installed});
    Platform::audio().stopAllEffects();
    // The recorder is a local passed by address, so it has to be uninstalled before it goes out of
    // scope. After that, calls reach the same engine as before the install, and the recorder's
    // count stays at 1.
    Platform::uninstall();
    Platform::audio().stopAllEffects();

    EXPECT_EQ(installed.calls().size(), 1u);
    EXPECT_EQ(&Platform::audio(), &fallback);
}
