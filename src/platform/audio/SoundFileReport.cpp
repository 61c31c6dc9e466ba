/*
 * Resolves a name to a full path through FileUtils, then lets the file through only if its check
 * found no problem. Both kinds of report share one set of strings: names as given for missing
 * files, full paths for unplayable ones.
 */
#include "platform/audio/SoundFileReport.h"

#include "platform/audio/SoundFileCheck.h"
#include "platform/files/FileUtils.h"
#include "platform/runtime/Log.h"

namespace platform {

std::string SoundFileReport::playablePath(const std::string& file) {
    std::string fullPath = FileUtils::instance().fullPathForFilename(file);
    if (fullPath.empty()) {
        missing(file);
        return {};
    }
    return passesCheck(fullPath) ? fullPath : std::string();
}

void SoundFileReport::missing(const std::string& file) {
    if (reported_.insert(file).second) log("AudioEngine: no sound file %s", file.c_str());
}

void SoundFileReport::unplayable(const std::string& path, const std::string& reason) {
    if (reported_.insert(path).second) {
        log("AudioEngine: cannot play %s (%s)", path.c_str(), reason.c_str());
    }
}

bool SoundFileReport::passesCheck(const std::string& fullPath) {
    auto known = checked_.find(fullPath);
    if (known != checked_.end()) return known->second;
    std::string problem = soundFileProblem(fullPath);
    if (!problem.empty()) unplayable(fullPath, problem);
    // The verdict stays for the life of this object, even if the file is replaced on disk later.
    checked_.emplace(fullPath, problem.empty());
    return problem.empty();
}

}  // namespace platform
