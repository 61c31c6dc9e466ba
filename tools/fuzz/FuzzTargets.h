#pragma once
// The fuzzed entry points by name. Each runs one input through a loader or
// parser and returns the broken promise it found ("" when the input was
// taken or refused as it should be); a crash is found by the sanitizers.
// The fuzz programs and the regression test replay inputs through these.

#include <span>
#include <string>
#include <string_view>

namespace fuzz {

struct FuzzTarget {
    std::string_view name;
    std::string (*run)(std::string_view input);
};

std::span<const FuzzTarget> fuzzTargets();
// Null for a name no target has.
const FuzzTarget* findFuzzTarget(std::string_view name);

// Log lines of the loaders go nowhere: refusing bad input is their job.
void silenceLog();

std::string runParticlePlist(std::string_view input);
std::string runSkeletonJson(std::string_view input);
std::string runTextureAtlas(std::string_view input);
std::string runScript(std::string_view input);
std::string runInputRecording(std::string_view input);
std::string runArchiveEntryPath(std::string_view input);
std::string runStoreFile(std::string_view input);

}  // namespace fuzz
