/*
 * Holds the process-wide pointer to the audio engine in use, without owning it. While it is null,
 * callers get a static RecordingAudio instead.
 */
#include "platform/audio/AudioEngine.h"

#include <atomic>

#include "platform/audio/RecordingAudio.h"

namespace platform {

namespace {
std::atomic<AudioEngine*> installedEngine{nullptr};
}  // namespace

AudioEngine& AudioEngine::instance() {
    static RecordingAudio recorder;
    AudioEngine* engine = installedEngine.load();
    return engine ? *engine : recorder;
}

void AudioEngine::setInstance(AudioEngine* engine) {
    installedEngine.store(engine);
}

}  // namespace platform
