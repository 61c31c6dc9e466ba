#include "platform/audio/SoundFileReport.h"

#include "platform/runtime/Log.h"

namespace platform {

void SoundFileReport::missing(const std::string& file) {
    if (reported_.insert(file).second) log("AudioEngine: no sound file %s", file.c_str());
}

void SoundFileReport::unplayable(const std::string& path, const std::string& reason) {
    if (reported_.insert(path).second) {
        log("AudioEngine: cannot play %s (%s)", path.c_str(), reason.c_str());
    }
}

}  // namespace platform
