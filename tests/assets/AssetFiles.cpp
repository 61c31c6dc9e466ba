/*
 * Finds the asset and build folders from paths fixed at compile time, turns the manifest into
 * entries with full paths, and reads pictures and raw bytes for the asset tests. Problems are
 * mostly recorded with ADD_FAILURE, which does not stop the caller, so it goes on with an empty or
 * zero result.
 */
#include "AssetFiles.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace assets_test {

namespace fs = std::filesystem;

fs::path assetsFolder() {
    return fs::path(KELVARA_SOURCE_DIR) / "assets";
}
fs::path resFolder() {
    return assetsFolder() / "res";
}
fs::path bundledFolder() {
    return assetsFolder() / "bundled";
}
fs::path buildFolder() {
    return fs::path(KELVARA_BINARY_DIR);
}

std::vector<ManifestEntry> readManifest() {
    std::vector<ManifestEntry> entries;
    std::ifstream in(assetsFolder() / "manifest.txt");
    if (!in) {
        ADD_FAILURE() << "assets/manifest.txt is missing";
        return entries;
    }
    std::string line;
    std::string section;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            section = line.substr(1, line.size() - 2);
            if (section != "archive" && section != "bundled") {
                ADD_FAILURE() << "manifest section [" << section << "] is unknown";
            }
            continue;
        }
        if (section.empty()) {
            ADD_FAILURE() << "manifest line '" << line << "' comes before any section";
            continue;
        }
        // Whatever is not bundled is looked for in assets/res, entries of an unknown section
        // included: bg.mp3 under [archive] becomes assets/res/bg.mp3.
        fs::path folder = section == "bundled" ? bundledFolder() : resFolder();
        entries.push_back({line, section, folder / line});
    }
    return entries;
}

std::optional<PictureSize> pictureSize(const fs::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    // No failure is recorded here; the caller decides what an unreadable picture means.
    if (!surface) return std::nullopt;
    PictureSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

PictureSize resPictureSize(const std::string& name) {
    auto size = pictureSize(resFolder() / name);
    if (!size) {
        ADD_FAILURE() << name << " does not load";
        return {};
    }
    return *size;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace assets_test
