#include "platform/formats/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <utility>

#include "platform/files/FileUtils.h"
#include "platform/host/BackgroundWorker.h"
#include "platform/port/Platform.h"
#include "platform/runtime/Log.h"

namespace platform {

Picture::~Picture() {
    if (surface) SDL_FreeSurface(surface);
}

struct TextureCache::Decoded {
    std::mutex mutex;
    // By canonical path, in RGBA8888; taken out by the first load.
    std::unordered_map<std::string, SDL_Surface*> surfaces;

    ~Decoded() {
        for (auto& [key, surface] : surfaces) SDL_FreeSurface(surface);
    }
    SDL_Surface* take(const std::string& key) {
        std::lock_guard lock(mutex);
        auto it = surfaces.find(key);
        if (it == surfaces.end()) return nullptr;
        SDL_Surface* surface = it->second;
        surfaces.erase(it);
        return surface;
    }
};

namespace {

// Null when the file does not decode.
SDL_Surface* decodeRgba(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    return rgba;
}

std::string canonicalKey(const std::string& fileName, const std::string& path) {
    std::error_code error;
    std::string key = path.empty() ? fileName : std::filesystem::canonical(path, error).string();
    return error ? path : key;
}

}  // namespace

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

void TextureCache::preload(const std::vector<std::string>& fileNames) {
    if (!decoded_) decoded_ = std::make_shared<Decoded>();
    std::vector<std::pair<std::string, std::string>> wanted;  // key, path
    std::unordered_set<std::string> keys;
    FileUtils& files = FileUtils::instance();
    for (const std::string& fileName : fileNames) {
        std::string path = files.fullPathForFilename(fileName);
        if (path.empty()) continue;
        std::string key = canonicalKey(fileName, path);
        if (!pictures_.count(key) && !failed_.count(key) && keys.insert(key).second) {
            wanted.emplace_back(key, path);
        }
    }
    if (wanted.empty()) return;
    Platform::worker().post([decoded = decoded_, wanted = std::move(wanted)] {
        for (const auto& [key, path] : wanted) {
            SDL_Surface* rgba = decodeRgba(path);
            if (!rgba) continue;
            std::lock_guard lock(decoded->mutex);
            if (!decoded->surfaces.emplace(key, rgba).second) SDL_FreeSurface(rgba);
        }
    });
}

const Picture* TextureCache::loadByPath(const std::string& fileName, const std::string& path) {
    // Every spelling of a file ("./bg.png", "res//bg.png", a link) is one picture.
    std::string key = canonicalKey(fileName, path);
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second.get();
    if (failed_.count(key)) return nullptr;

    if (!path.empty() && isCutOffJpeg(path)) {
        log("cannot load picture %s: the JPEG file is cut off", fileName.c_str());
        failed_.insert(key);
        return nullptr;
    }
    SDL_Surface* rgba = decoded_ ? decoded_->take(key) : nullptr;
    if (!rgba && !path.empty()) rgba = decodeRgba(path);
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
    decoded_.reset();
}

}  // namespace platform
