/*
 * Reads a text atlas line by line into pages and regions, then attaches a picture to each page and
 * turns pixel rectangles into texture coordinates. The parser keeps one region open at a time and
 * stores it when the next region name, the next page or the end of the text arrives. Pictures are
 * requested after the whole text has been accepted, so a malformed atlas loads none. The page
 * pictures belong to the shared texture cache, and the atlas holds plain pointers that clearing
 * the cache invalidates.
 */
#include "platform/formats/TextureAtlas.h"

#include <charconv>
#include <filesystem>
#include <sstream>

#include "platform/files/FileUtils.h"
#include "platform/formats/PathBeside.h"
#include "platform/formats/TextureCache.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Removing the carriage return lets files with Windows line endings parse, and makes a line of
// blanks count as empty.
std::string trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::optional<int> parseInt(const std::string& text) {
    int value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number that fits an int, so "12px", "1.5" and an overflowing value
    // are all refused.
    if (error != std::errc() || stop != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// "12, 34" as two integers.
std::optional<Vec2> parsePair(const std::string& text) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return std::nullopt;
    std::optional<int> x = parseInt(trim(text.substr(0, comma)));
    // The split is at the first comma, so in "1, 2, 3" the second part is "2, 3" and the pair is
    // refused.
    std::optional<int> y = parseInt(trim(text.substr(comma + 1)));
    if (!x || !y) return std::nullopt;
    return Vec2{static_cast<float>(*x), static_cast<float>(*y)};
}

// A page that is there but cannot be read is reported by the picture cache;
// only one that is nowhere is reported here.
const Picture* loadPage(const std::string& file, const std::string& folder) {
    std::string path = fullPathBeside(file, folder);
    if (path.empty()) {
        log("atlas: page picture %s not found; its regions are not drawn", file.c_str());
        return nullptr;
    }
    return TextureCache::instance().load(path);
}

// The flags tell a property that was absent from one given as zero, since "xy: 0, 0" is a valid
// position.
struct RegionBeingRead {
    AtlasRegion region;
    bool hasPosition = false;
    bool hasSize = false;
    bool hasOriginal = false;
};

// A small state machine: a page name is expected at the start and after a blank line, then page
// properties follow, then region names with their properties. Since the first line with text must
// name a page, later lines can count on one existing.
class Parser {
  public:
    explicit Parser(std::string& error) : error_(error) {}

    bool line(int number, const std::string& raw) {
        std::string text = trim(raw);
        if (text.empty()) {
            // The open region stays open here; it is closed by the next page name or by finish().
            expectPage_ = true;
            return true;
        }
        number_ = number;
        size_t colon = text.find(':');
        if (expectPage_) {
            if (colon != std::string::npos) return fail("expected a page picture's file name");
            if (!finishRegion()) return false;
            pages_.push_back({text, nullptr, {}});
            expectPage_ = false;
            inRegion_ = false;
            return true;
        }
        // Without a colon the line names a new region, which belongs to the page read last. The
        // previous region is checked first, so an error about it carries the number of this line.
        if (colon == std::string::npos) {
            if (!finishRegion()) return false;
            current_ = {};
            current_.region.name = text;
            current_.region.page = static_cast<int>(pages_.size()) - 1;
            inRegion_ = true;
            return true;
        }
        std::string key = trim(text.substr(0, colon));
        std::string value = trim(text.substr(colon + 1));
        return inRegion_ ? regionProperty(key, value) : pageProperty(key, value);
    }

    // Must be called after the last line, because nothing else stores the region still open at
    // that point.
    bool finish() {
        if (!finishRegion()) return false;
        if (regions_.empty()) {
            error_ = "no regions";
            return false;
        }
        return true;
    }

    std::vector<AtlasPage> pages_;
    std::vector<AtlasRegion> regions_;

  private:
    bool fail(const std::string& why) {
        error_ = "line " + std::to_string(number_) + ": " + why;
        return false;
    }

    bool pageProperty(const std::string& key, const std::string& value) {
        if (key != "size") return true;  // format, filter and repeat do not change drawing
        std::optional<Vec2> size = parsePair(value);
        // A stated page size must be positive because texture coordinates are divided by it. A
        // page with no size line is accepted and takes its picture's size later.
        if (!size || size->x <= 0 || size->y <= 0) return fail("bad page size \"" + value + "\"");
        pages_.back().size = {size->x, size->y};
        return true;
    }

    bool regionProperty(const std::string& key, const std::string& value) {
        AtlasRegion& r = current_.region;
        if (key == "rotate") {
            if (value == "true" || value == "90") {
                r.rotated = true;
            } else if (value == "false" || value == "0") {
                r.rotated = false;
            } else {
                // Just the unturned and quarter-turn layouts are supported, so a value such as 180
                // fails the atlas instead of being drawn wrongly.
                return fail("bad rotate \"" + value + "\"");
            }
            return true;
        }
        if (key == "index") {
            std::optional<int> index = parseInt(value);
            if (!index) return fail("bad index \"" + value + "\"");
            r.index = *index;
            return true;
        }
        // Unknown region properties are skipped without parsing their values.
        if (key != "xy" && key != "size" && key != "orig" && key != "offset") return true;
        std::optional<Vec2> pair = parsePair(value);
        if (!pair) return fail("bad " + key + " \"" + value + "\"");
        if (key == "xy") {
            if (pair->x < 0 || pair->y < 0) return fail("negative xy");
            r.position = *pair;
            current_.hasPosition = true;
        } else if (key == "offset") {
            // Unlike position and sizes, an offset may be negative.
            r.offset = *pair;
        } else {
            if (pair->x < 0 || pair->y < 0) return fail("negative " + key);
            (key == "size" ? r.size : r.originalSize) = {pair->x, pair->y};
            (key == "size" ? current_.hasSize : current_.hasOriginal) = true;
        }
        return true;
    }

    bool finishRegion() {
        // Doing nothing without an open region lets callers use this before every new page or
        // region, even the first.
        if (!inRegion_) return true;
        if (!current_.hasPosition || !current_.hasSize)
            return fail("region \"" + current_.region.name + "\" lacks xy or size");
        // Without an original size nothing counts as stripped, so the packed size stands for both.
        if (!current_.hasOriginal) current_.region.originalSize = current_.region.size;
        regions_.push_back(current_.region);
        inRegion_ = false;
        return true;
    }

    std::string& error_;
    int number_ = 0;
    bool expectPage_ = true;
    bool inRegion_ = false;
    RegionBeingRead current_;
};

}  // namespace

void AtlasRegion::cornerTexCoords(const AtlasPage& page, Vec2 out[4]) const {
    // A page with neither a stated size nor a picture would otherwise divide by zero.
    float w = page.size.width > 0 ? page.size.width : 1;
    float h = page.size.height > 0 ? page.size.height : 1;
    // A rotated region covers height x width pixels of its page.
    Size packed = rotated ? Size{size.height, size.width} : size;
    float u = position.x / w, v = position.y / h;
    float u2 = (position.x + packed.width) / w, v2 = (position.y + packed.height) / h;
    // Upright bottom-left lies at the packed top-left after the clockwise turn. For position 10,
    // 20 and size 30 x 50 on a 100 x 200 page, the packed area is 50 x 30, so u runs from 0.1 to
    // 0.6, v from 0.1 to 0.25, and out[0] is (0.1, 0.1).
    if (rotated) {
        out[0] = {u, v};
        out[1] = {u, v2};
        out[2] = {u2, v2};
        out[3] = {u2, v};
    } else {
        out[0] = {u, v2};
        out[1] = {u2, v2};
        out[2] = {u2, v};
        out[3] = {u, v};
    }
}

std::optional<TextureAtlas> TextureAtlas::load(const std::string& atlasFile) {
    FileUtils& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(atlasFile);
    std::optional<std::string> text = path.empty() ? std::nullopt : files.readFile(path);
    if (!text) {
        log("atlas %s: file not found", atlasFile.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<TextureAtlas> atlas =
        parse(*text, std::filesystem::path(path).parent_path().string(), error);
    if (!atlas) log("atlas %s: %s", atlasFile.c_str(), error.c_str());
    return atlas;
}

std::optional<TextureAtlas> TextureAtlas::parse(const std::string& text, const std::string& folder,
                                                std::string& error) {
    Parser parser(error);
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        if (!parser.line(++number, line)) return std::nullopt;
    }
    if (!parser.finish()) return std::nullopt;

    TextureAtlas atlas;
    atlas.pages_ = std::move(parser.pages_);
    atlas.regions_ = std::move(parser.regions_);
    for (AtlasPage& page : atlas.pages_) {
        // A page without a picture does not fail the atlas: its regions can still be found, and
        // the page's null pointer marks it.
        page.picture = loadPage(page.file, folder);
        if (page.picture && page.size.width <= 0) {
            page.size = page.picture->size();
        }
    }
    return atlas;
}

const AtlasRegion* TextureAtlas::findRegion(const std::string& name) const {
    // When names repeat, as regions told apart by index may, the first in file order is returned.
    // The pointer refers into this atlas's own list.
    for (const AtlasRegion& region : regions_) {
        if (region.name == name) return &region;
    }
    return nullptr;
}

}  // namespace platform
