#pragma once
// What the game asks of sound: one streamed background track and one-shot
// effects, each with a volume of its own. The platform's backend is reached
// through Platform::audio(), from the frame-loop thread only.

#include <string>

namespace platform {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;

    // A track that is playing is replaced. A file that cannot be found or
    // played is logged once and ignored.
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    // Without release the track stays loaded for the next play.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    // Volumes run from 0 (silent) to 1 (full); others are clamped.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float backgroundMusicVolume() const = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Pan runs from -1 (left) to 1 (right); gain scales the effects volume.
    // Returns an id for the playing effect, 0 when nothing plays.
    virtual unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                                float pan = 0.0f, float gain = 1.0f) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace platform
