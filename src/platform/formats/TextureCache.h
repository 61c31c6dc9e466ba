#pragma once
// Pictures loaded once and kept by full path. Every target (window,
// offscreen, null) takes sizes from the files, so layout and hit tests are
// the same everywhere. A missing or unreadable picture yields no picture and
// is logged once: a missing name until the search paths change, a broken
// file for good.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/base/Geometry.h"

struct SDL_Surface;

namespace platform {

// Never the same twice in a run, so that a target's texture of a picture is
// not taken for a later picture that happens to reuse its memory.
inline uint64_t nextPictureId() {
    static uint64_t last = 0;
    return ++last;
}

struct Picture {
    std::string path;
    int width = 0;
    int height = 0;
    // Pixels in RGBA8888, owned by the picture.
    SDL_Surface* surface = nullptr;
    uint64_t id = nextPictureId();

    Size size() const { return {float(width), float(height)}; }
    ~Picture();
};

class TextureCache {
  public:
    static TextureCache& instance();

    // Resolves `fileName` through the search paths; null when it cannot be loaded.
    const Picture* load(const std::string& fileName);
    // Decodes the pictures on the platform's worker, so that a screen about
    // to be put up finds them ready instead of decoding them in its frame.
    // One not ready when asked for is decoded then, as without this; nothing
    // is logged here (a file that does not decode is reported when asked for).
    void preload(const std::vector<std::string>& fileNames);
    // Drops every picture (pointers handed out become invalid).
    void clear();

  private:
    struct Decoded;

    const Picture* loadByPath(const std::string& fileName, const std::string& path);

    std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;
    std::unordered_map<std::string, const Picture*> byName_;
    uint64_t lookupGeneration_ = 0;
    std::unordered_set<std::string> failed_;
    // Filled by the worker; shared with its job, which may outlive a clear().
    std::shared_ptr<Decoded> decoded_;
};

}  // namespace platform
