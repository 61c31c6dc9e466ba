/*
 * One constant table ties each target's name to its function, and both the listing and the lookup
 * read it, so a new target needs a row here to be found.
 */
#include "FuzzTargets.h"

#include "platform/runtime/Log.h"

namespace fuzz {

namespace {

constexpr FuzzTarget kTargets[] = {
    {"particle_plist", runParticlePlist},   {"skeleton_json", runSkeletonJson},
    {"texture_atlas", runTextureAtlas},     {"script", runScript},
    {"input_recording", runInputRecording}, {"archive_entry_path", runArchiveEntryPath},
    {"store_file", runStoreFile},
};

}  // namespace

std::span<const FuzzTarget> fuzzTargets() {
    return kTargets;
}

const FuzzTarget* findFuzzTarget(std::string_view name) {
    for (const FuzzTarget& target : kTargets) {
        if (target.name == name) return &target;
    }
    // Names must match exactly, including case.
    return nullptr;
}

void silenceLog() {
    platform::setLogSink([](const std::string&) {});
}

}  // namespace fuzz
