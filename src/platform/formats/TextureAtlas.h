#pragma once
// Named regions of packed pages, read from a text atlas: per page its
// picture file and "size:" line, then per region its name and indented
// "rotate:", "xy:", "size:", "orig:", "offset:" and "index:" lines.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

struct Picture;

struct AtlasPage {
    std::string file;
    // Where the page picture was found; null when it could not be loaded.
    const Picture* picture = nullptr;
    Size size;  // in pixels, from "size:" or else from the picture
};

// A rotated region is stored turned a quarter clockwise in its page.
struct AtlasRegion {
    std::string name;
    int page = 0;
    bool rotated = false;
    Vec2 position;      // top-left corner in the page, pixels, y down
    Size size;          // packed size, before the page's quarter turn
    Size originalSize;  // before blank borders were stripped
    Vec2 offset;        // of the packed part inside the original, from its bottom-left
    int index = -1;

    // Picture coordinates (0..1, y down) of the region's bottom-left,
    // bottom-right, top-right and top-left corners as it is shown upright.
    void cornerTexCoords(const AtlasPage& page, Vec2 out[4]) const;
};

class TextureAtlas {
  public:
    // Reads `atlasFile` through the search paths and loads its pages from
    // beside it; nullopt, after one log line saying why, when broken.
    static std::optional<TextureAtlas> load(const std::string& atlasFile);
    // The same from text; page pictures are looked for in `folder` first.
    static std::optional<TextureAtlas> parse(const std::string& text, const std::string& folder,
                                             std::string& error);

    const AtlasRegion* findRegion(const std::string& name) const;
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<AtlasRegion>& regions() const { return regions_; }

  private:
    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;
};

}  // namespace platform
