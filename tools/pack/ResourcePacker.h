#pragma once
// Packs the game's resource folders into one password-protected zip: every
// file under its bare name (the game looks resources up by name), AES-256
// where libzip can encrypt it, the legacy PKWARE cipher otherwise. The
// archive is written beside the target and renamed into place, so a failed
// run never leaves a half-written archive, and an old one survives it.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// 38 characters, each a lowercase letter or a digit.
bool isValidArchivePassword(const std::string& password);

// The password file's content, without a trailing line break; null when the
// file cannot be read or holds no valid password.
std::optional<std::string> readArchivePassword(const std::filesystem::path& file);

struct PackOutcome {
    bool packed = false;
    std::string error;  // why not, when not packed; never holds the password
    std::size_t files = 0;
    bool aes = false;
};

// Every regular file directly inside each folder, in name order. Refuses
// (and writes nothing) when a folder is missing or holds a subfolder, when
// two folders hold the same name, or when the password is invalid.
PackOutcome packResources(const std::vector<std::filesystem::path>& folders,
                          const std::filesystem::path& archive, const std::string& password);

}  // namespace tools
