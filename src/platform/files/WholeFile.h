#pragma once
// Reads a file at a path as it stands (no search paths): the bytes of a
// regular file, or nothing when the path is missing, unreadable, not a
// regular file (a folder opens as a stream but has no bytes to give), or
// longer than `maxBytes` (also one that grows past it while it is read).

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path,
                                         uint64_t maxBytes = std::numeric_limits<uint64_t>::max());

}  // namespace platform
