#pragma once
// Writes a whole file at a path as it stands, and says whether every byte
// reached it: each write and the close are checked, so a full disk is a
// failure and not a file cut short.

#include <string>
#include <string_view>

namespace platform {

// Creates or truncates the file. False with the reason in `error`.
bool writeWholeFile(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace platform
