#pragma once
// The content hash of a golden session's output, for telling whether the
// game still does exactly what it did: FNV-1a 64 over the files in a fixed
// order, each given as its name, a NUL, its bytes and a NUL. Change
// detection only; it is not meant to resist anyone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

struct OutputFile {
    std::string name;
    std::string bytes;
};

uint64_t fnv1a64(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325);
uint64_t digest(const std::vector<OutputFile>& files);
// Sixteen lowercase hex digits.
std::string hex(uint64_t hash);

// `text` with every occurrence of the run's own folder written as
// "<folder>": the one part of the output that differs from run to run.
std::string withoutFolder(std::string text, const std::string& folder);

}  // namespace golden
