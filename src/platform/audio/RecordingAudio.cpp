/*
 * Stands in for an audio backend by recording each changing call and updating the state that the
 * getters report. Recording comes first, so a call is kept or observed even if its file cannot be
 * played.
 */
#include "platform/audio/RecordingAudio.h"

#include <algorithm>

namespace platform {

void RecordingAudio::record(AudioCall call) {
    if (!keepsCalls_) {
        if (observer_) observer_(call);
        return;
    }
    calls_.push_back(std::move(call));
    // The call has been moved from, so the observer is given the stored one.
    if (observer_) observer_(calls_.back());
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record({"playBackgroundMusic", {file, loop}});
    // An unplayable file leaves the flag as it was.
    if (!report_.playablePath(file).empty()) musicPlaying_ = true;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    record({"stopBackgroundMusic", {releaseData}});
    musicPlaying_ = false;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record({"setBackgroundMusicVolume", {volume}});
    // The record keeps the raw argument: 1.5 is recorded as 1.5 but stored as 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    record({"playEffect", {file, loop, pitch, pan, gain}});
    // Incrementing first makes the first id 1, leaving 0 for failure.
    return report_.playablePath(file).empty() ? 0 : ++lastEffectId_;
}

void RecordingAudio::setEffectsVolume(float volume) {
    record({"setEffectsVolume", {volume}});
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudio::stopAllEffects() {
    record({"stopAllEffects", {}});
}

}  // namespace platform
