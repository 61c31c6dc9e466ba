#pragma once
// Reads a file at a path as it stands (no search paths): the bytes of a
// regular file, or nothing when the path is missing, unreadable or not a
// regular file (a folder opens as a stream but has no bytes to give).

#include <optional>
#include <string>

namespace platform {

std::optional<std::string> readWholeFile(const std::string& path);

}  // namespace platform
