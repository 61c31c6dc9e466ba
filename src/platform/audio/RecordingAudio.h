#pragma once
// An audio backend that plays nothing and keeps every call it gets, for tests
// and for the journal of platform calls. It keeps the state a real backend
// would report (volumes, whether music plays), and checks each file as the
// real backend does before it plays (SoundFileReport): a missing or damaged
// file is logged once and does not play.

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioCall.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundFileReport.h"

namespace platform {

class RecordingAudio : public AudioEngine {
  public:
    using Observer = std::function<void(const AudioCall& call)>;

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void stopAllEffects() override;

    // Every call that changes something, oldest first; reads are not kept.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Told of each call as it is kept; an empty observer stops that.
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    // A program that only observes the calls turns keeping off, so that a
    // long run does not grow with every sound it plays.
    void setKeepsCalls(bool keeps) { keepsCalls_ = keeps; }

  private:
    void record(AudioCall call);

    std::vector<AudioCall> calls_;
    Observer observer_;
    SoundFileReport report_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    bool musicPlaying_ = false;
    bool keepsCalls_ = true;
    unsigned lastEffectId_ = 0;
};

}  // namespace platform
