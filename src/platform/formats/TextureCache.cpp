#include "platform/formats/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include "platform/files/FileUtils.h"
#include "platform/runtime/Log.h"

namespace platform {

Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

const Picture* TextureCache::load(const std::string& fileName) {
    if (fileName.empty()) return nullptr;
    // Resolving a name asks the file system; a run asks for the same few
    // names thousands of times, so the answer is kept per name until the
    // search paths change.
    FileUtils& files = FileUtils::instance();
    if (files.lookupGeneration() != lookupGeneration_) {
        byName_.clear();
        lookupGeneration_ = files.lookupGeneration();
    }
    if (auto it = byName_.find(fileName); it != byName_.end()) return it->second;
    const Picture* picture = loadByPath(fileName, files.fullPathForFilename(fileName));
    byName_[fileName] = picture;
    return picture;
}

namespace {

// A JPEG decoder fills the rows of a cut-off file with grey and says so only
// as a warning; a whole JPEG ends with its end-of-image marker.
bool isCutOffJpeg(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (extension != ".jpg" && extension != ".jpeg") return false;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() < 2) return true;
    in.seekg(-2, std::ios::end);
    char end[2] = {};
    in.read(end, 2);
    return !in || end[0] != '\xFF' || end[1] != '\xD9';
}

}  // namespace

const Picture* TextureCache::loadByPath(const std::string& fileName, const std::string& path) {
    // Every spelling of a file ("./bg.png", "res//bg.png", a link) is one picture.
    std::error_code error;
    std::string key = path.empty() ? fileName : std::filesystem::canonical(path, error).string();
    if (error) key = path;
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;

    if (!path.empty() && isCutOffJpeg(path)) {
        log("cannot load picture %s: the JPEG file is cut off", fileName.c_str());
        failed_.insert(key);
        return nullptr;
    }
    SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        log("cannot load picture %s%s%s", fileName.c_str(), path.empty() ? " (not found)" : ": ",
            path.empty() ? "" : IMG_GetError());
        // A name that is nowhere is remembered per name in byName_ until
        // the search paths change; only a file that is there but broken is
        // given up on for good.
        if (!path.empty()) failed_.insert(key);
        return nullptr;
    }
    auto picture = std::make_unique<Picture>();
    picture->path = path;
    picture->width = rgba->w;
    picture->height = rgba->h;
    picture->surface = rgba;
    const Picture* result = picture.get();
    pictures_[key] = std::move(picture);
    return result;
}

void TextureCache::clear() {
    byName_.clear();
    pictures_.clear();
    failed_.clear();
}

}  // namespace platform
