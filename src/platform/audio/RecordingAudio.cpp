#include "platform/audio/RecordingAudio.h"

#include <algorithm>

#include "platform/files/FileUtils.h"

namespace platform {

bool RecordingAudio::playable(const std::string& file) {
    std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    if (fullPath.empty()) {
        report_.missing(file);
        return false;
    }
    return report_.passesCheck(fullPath);
}

void RecordingAudio::record(AudioCall call) {
    if (!keepsCalls_) {
        if (observer_) observer_(call);
        return;
    }
    calls_.push_back(std::move(call));
    if (observer_) observer_(calls_.back());
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    record({"playBackgroundMusic", {file, loop}});
    if (playable(file)) musicPlaying_ = true;
}

void RecordingAudio::stopBackgroundMusic(bool releaseData) {
    record({"stopBackgroundMusic", {releaseData}});
    musicPlaying_ = false;
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    record({"setBackgroundMusicVolume", {volume}});
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

unsigned RecordingAudio::playEffect(const std::string& file, bool loop, float pitch, float pan,
                                    float gain) {
    record({"playEffect", {file, loop, pitch, pan, gain}});
    return playable(file) ? ++lastEffectId_ : 0;
}

void RecordingAudio::setEffectsVolume(float volume) {
    record({"setEffectsVolume", {volume}});
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void RecordingAudio::stopAllEffects() {
    record({"stopAllEffects", {}});
}

}  // namespace platform
