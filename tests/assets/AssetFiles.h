#pragma once
// Where the committed assets and the build's resource archive are, and the
// hand-kept manifest of every file name the game asks for.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace assets_test {

struct ManifestEntry {
    std::string name;
    std::string section;         // "archive" (assets/res) or "bundled" (assets/bundled)
    std::filesystem::path path;  // where the file has to be
};

std::filesystem::path assetsFolder();
std::filesystem::path resFolder();
std::filesystem::path bundledFolder();
std::filesystem::path buildFolder();

// Fails the calling test (and returns nothing) when the manifest is missing
// or names a section other than the two above.
std::vector<ManifestEntry> readManifest();

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size of a picture as the game's loader (SDL_image) sees it.
std::optional<PictureSize> pictureSize(const std::filesystem::path& file);
PictureSize resPictureSize(const std::string& name);

std::string readBytes(const std::filesystem::path& file);

}  // namespace assets_test
