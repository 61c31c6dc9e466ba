#pragma once
// The desktop's sound: SDL_mixer, with MP3 support. Music is streamed from its
// file; effects are decoded once and kept by full path. Without a sound device
// (no card, or a CI machine) it logs that once and stays silent, still keeping
// volumes and answering as a backend would.
//
// Pitch is not supported: effects play at their recorded pitch.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/AudioEngine.h"
#include "platform/audio/SoundFileReport.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace platform {

class SdlMixerAudio : public AudioEngine {
  public:
    // Opens the default sound device; at most one at a time per process.
    SdlMixerAudio();
    ~SdlMixerAudio() override;

    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    bool hasDevice() const { return deviceOpen_; }

    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void setBackgroundMusicVolume(float volume) override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override;

    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan,
                        float gain) override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }
    void stopAllEffects() override;

  private:
    // Null when the file cannot be decoded; that is remembered, as it is for
    // music in unplayableMusic_, so a broken file is decoded once.
    Mix_Chunk* chunkFor(const std::string& fullPath);
    void releaseMusic();
    void applyChannelVolume(int channel);

    bool deviceOpen_ = false;
    _Mix_Music* music_ = nullptr;
    std::string musicPath_;
    std::unordered_set<std::string> unplayableMusic_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::vector<float> channelGains_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned lastEffectId_ = 0;
    SoundFileReport report_;
};

}  // namespace platform
