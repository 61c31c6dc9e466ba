/*
 * Lays out text in a TrueType font and renders it to a picture. Both setting a label up and
 * changing its text end in layout(), which splits the text at line breaks, wraps and measures it,
 * sets the content size, aligns the lines and updates the letter nodes. Letter boxes and the
 * picture are only marked stale there and are rebuilt when next asked for. Labels share fonts
 * through one cache, which owns them; a label holds a plain pointer, null when there is no usable
 * font, and then has no lines.
 */
#include "platform/nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "platform/files/FileUtils.h"
#include "platform/formats/FontFileCheck.h"
#include "platform/nodes/LabelLetter.h"
#include "platform/render/GeneratedPicture.h"
#include "platform/runtime/Log.h"

namespace platform {

namespace {

// Fonts stay open for the whole run: labels come and go with every screen
// but use a handful of fonts and sizes.
class FontCache {
  public:
    ~FontCache() {
        for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    }

    TTF_Font* open(const std::string& path, int pointSize) {
        // Every spelling of a file ("./a.ttf", a link) is one font, which
        // also keeps one open file per font and size.
        std::error_code error;
        std::string file = std::filesystem::canonical(path, error).string();
        // canonical() gives an empty path on failure, so the path as given serves as the key.
        if (error) file = path;
        auto key = std::pair{file, pointSize};
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        if (broken_.count(file)) return nullptr;
        // Returns without marking the file broken, since the fault is not the file's; a later
        // label tries again.
        if (!TTF_WasInit() && TTF_Init() != 0) {
            logOnce("font engine: " + std::string(TTF_GetError()));
            return nullptr;
        }
        // A bad size says nothing about the file either, so this comes before the checks that can
        // mark it broken.
        if (pointSize <= 0) return nullptr;
        // A file that does not open at one size opens at none.
        if (std::string problem = fontFileProblem(file); !problem.empty()) {
            broken_.insert(file);
            logOnce("cannot open font " + file + ": " + problem);
            return nullptr;
        }
        TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
        if (!font) {
            broken_.insert(file);
            logOnce("cannot open font " + file + ": " + TTF_GetError());
            return nullptr;
        }
        // Entries are not removed before the cache itself goes, so the pointers handed to labels
        // stay valid that long.
        fonts_[key] = font;
        return font;
    }

    // Once per name until the search paths change: the font may be found
    // after them.
    void missing(const std::string& fontFile) {
        uint64_t generation = FileUtils::instance().lookupGeneration();
        if (generation != missingGeneration_) {
            missing_.clear();
            missingGeneration_ = generation;
        }
        if (missing_.insert(fontFile).second) log("cannot find font %s", fontFile.c_str());
    }

    // A broken font would otherwise be reported by every label using it.
    void logOnce(const std::string& message) {
        if (reported_.insert(message).second) log("%s", message.c_str());
    }

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> broken_;
    std::set<std::string> reported_;
    std::set<std::string> missing_;
    uint64_t missingGeneration_ = 0;
};

FontCache& fonts() {
    static FontCache cache;
    return cache;
}

// In UTF-8 the later bytes of a character have the form 10xxxxxx. For "é" (C3 A9), C3 & C0 is C0,
// a start, while A9 & C0 is 80, a continuation.
bool startsCodePoint(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

}  // namespace

Ref<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, Size dimensions, TextHAlignment hAlignment,
                                TextVAlignment vAlignment) {
    auto label = make<Label>();
    // The result is not looked at: without a font the caller still gets a label, an empty one,
    // rather than null.
    label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
    return label;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        Size dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    // The size has to be set before openFont(), which reads it, and the other fields before
    // layout().
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    std::string path = FileUtils::instance().fullPathForFilename(fontFile);
    if (path.empty()) {
        fonts().missing(fontFile);
    } else {
        openFont(path);
    }
    // Assigned directly because setString() returns early on equal text, which would skip the
    // layout that the new font and dimensions need.
    text_ = text;
    layout();
    return font_ != nullptr;
}

Ref<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                       float fontSize, Size dimensions, TextHAlignment hAlignment,
                                       TextVAlignment vAlignment) {
    const FileUtils& files = FileUtils::instance();
    std::string file = fontName.ends_with(".ttf") ? fontName : fontName + ".ttf";
    if (files.fullPathForFilename(file).empty()) {
        file = std::string(kDefaultSystemFont) + ".ttf";
    }
    return createWithTTF(text, file, fontSize, dimensions, hAlignment, vAlignment);
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label::~Label() = default;

void Label::openFont(const std::string& path) {
    // Fonts open at whole sizes, halves rounding away from zero: 12.5 opens at 13. A size of 0.4
    // becomes 0, which the cache refuses.
    font_ = fonts().open(path, static_cast<int>(std::lround(fontSize_)));
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

// Needs a font. layout() calls this, directly and through wrap(), only with one, and glyphs() goes
// through lines_, which is empty without one.
int Label::textWidth(const std::string& text) const {
    int width = 0, height = 0;
    if (text.empty() || TTF_SizeUTF8(font_, text.c_str(), &width, &height) != 0) return 0;
    return width;
}

std::vector<std::string> Label::wrap(const std::string& paragraph) const {
    if (dimensions_.width <= 0) return {paragraph};
    // Greedy, word by word; a word longer than the width stands alone.
    std::vector<std::string> lines;
    std::string line;
    size_t start = 0;
    // With <= an empty paragraph still makes one pass and yields one empty line, so that blank
    // lines keep their height.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos) end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes the next word whatever its width, so an overlong word is placed and
        // the loop moves on. With a width of 100, "aaa bbb" measuring 90 stays together; if adding
        // " ccc" makes 130, "ccc" starts the next line.
        if (line.empty() || static_cast<float>(textWidth(candidate)) <= dimensions_.width) {
            line = std::move(candidate);
        } else {
            lines.push_back(std::move(line));
            line = std::move(word);
        }
        start = end + 1;
    }
    lines.push_back(std::move(line));
    return lines;
}

void Label::layout() {
    lines_.clear();
    glyphs_.clear();
    // Set before placeLetters() below, which would otherwise place the letters by the old text's
    // boxes.
    glyphsStale_ = true;
    pictureStale_ = true;
    Size textSize;
    if (font_ && !text_.empty()) {
        size_t start = 0;
        // A line break at the very end gives one more, empty line: "a\n" becomes "a" and "".
        while (start <= text_.size()) {
            size_t end = text_.find('\n', start);
            if (end == std::string::npos) end = text_.size();
            for (auto& line : wrap(text_.substr(start, end - start))) {
                int width = textWidth(line);
                lines_.push_back({std::move(line), width});
            }
            start = end + 1;
        }
        int widest = 0;
        for (const Line& line : lines_) widest = std::max(widest, line.width);
        int lines = static_cast<int>(lines_.size());
        // The last line counts with its full height, not the line skip: three lines with a skip of
        // 20 and a height of 18 make 2 * 20 + 18 = 58.
        textSize = {
            static_cast<float>(widest),
            static_cast<float>(TTF_FontLineSkip(font_) * (lines - 1) + TTF_FontHeight(font_))};
    }
    // Each axis is decided by itself: dimensions of 200 by 0 around text 58 high give a box of 200
    // by 58. The content size must be set before alignLines(), which reads it, and the lines
    // aligned before placeLetters().
    Size box{dimensions_.width > 0 ? dimensions_.width : textSize.width,
             dimensions_.height > 0 ? dimensions_.height : textSize.height};
    setContentSize(box);
    alignLines(textSize);
    placeLetters();
}

void Label::alignLines(Size textSize) {
    int boxWidth = static_cast<int>(std::ceil(contentSize().width));
    int boxHeight = static_cast<int>(std::ceil(contentSize().height));
    int textHeight = static_cast<int>(textSize.height);
    int top = 0;
    // In a box 100 high, text 58 high starts at 21 when centred and at 42 at the bottom. Text
    // taller than the box gives a negative start, so its first line begins above the box.
    if (vAlignment_ == TextVAlignment::Center) top = (boxHeight - textHeight) / 2;
    if (vAlignment_ == TextVAlignment::Bottom) top = boxHeight - textHeight;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& line = lines_[i];
        if (hAlignment_ == TextHAlignment::Center) line.x = (boxWidth - line.width) / 2;
        if (hAlignment_ == TextHAlignment::Right) line.x = boxWidth - line.width;
        line.y = top + static_cast<int>(i) * TTF_FontLineSkip(font_);
    }
}

const std::vector<Rect>& Label::glyphs() const {
    if (!glyphsStale_) return glyphs_;
    glyphsStale_ = false;
    glyphs_.clear();
    for (const Line& line : lines_) {
        // A letter spans from where it starts to where the next one starts,
        // which keeps kerning as the whole line has it.
        int left = 0;
        for (size_t at = 0; at < line.text.size();) {
            size_t next = at + 1;
            while (next < line.text.size() && !startsCodePoint(line.text[next])) ++next;
            // Measures the line from its start, not the letter alone. If "A" is 10 wide and "AV"
            // 18, the box of "V" runs from 10 to 18, even if "V" by itself is 10 wide.
            int right = textWidth(line.text.substr(0, next));
            glyphs_.push_back({static_cast<float>(line.x + left), static_cast<float>(line.y),
                               static_cast<float>(right - left),
                               static_cast<float>(TTF_FontHeight(font_))});
            left = right;
            at = next;
        }
    }
    return glyphs_;
}

const Picture* Label::textPicture() {
    if (!pictureStale_) return picture_.get();
    // Cleared before the work, so a failure is not tried and logged again on each call; the answer
    // stays null until the next layout.
    pictureStale_ = false;
    picture_.reset();
    Size box = contentSize();
    int width = static_cast<int>(std::ceil(box.width));
    int height = static_cast<int>(std::ceil(box.height));
    if (lines_.empty() || width <= 0 || height <= 0) return nullptr;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        log("label \"%s\": %s", text_.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(surface, nullptr, 0);
    // White text, tinted by the label's colour when drawn, so that a new
    // colour needs no new picture.
    for (const Line& line : lines_) {
        if (line.text.empty()) continue;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font_, line.text.c_str(), {255, 255, 255, 255});
        if (!rendered) {
            log("label \"%s\": %s", text_.c_str(), TTF_GetError());
            continue;
        }
        // Copies colour and alpha unchanged. Blending onto the transparent surface would darken
        // the soft edges: a white pixel of alpha 128 would end up grey, about 128, instead of 255.
        SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
        SDL_Rect at{line.x, line.y, rendered->w, rendered->h};
        SDL_BlitSurface(rendered, nullptr, surface, &at);
        SDL_FreeSurface(rendered);
    }
    picture_ = std::make_unique<Picture>();
    picture_->path = newGeneratedPictureKey();
    picture_->width = width;
    picture_->height = height;
    picture_->surface = surface;
    return picture_.get();
}

Node* Label::letterAt(size_t index) {
    // Counts characters, not bytes. Spaces inside a line count, but the space at which a line was
    // wrapped is gone and has no letter.
    if (index >= glyphs().size()) return nullptr;
    if (!separateLetters_) {
        // Has to be set first, as placeLetters() does nothing without it. It stays set, so later
        // layouts keep the letters in step with the text.
        separateLetters_ = true;
        placeLetters();
    }
    return letters_[index].get();
}

void Label::placeLetters() {
    if (!separateLetters_) return;
    const std::vector<Rect>& boxes = glyphs();
    while (letters_.size() > boxes.size()) {
        letters_.back()->removeFromParent();
        letters_.pop_back();
    }
    // New entries are null and are filled in the loop below.
    letters_.resize(boxes.size());
    float height = contentSize().height;
    for (size_t i = 0; i < letters_.size(); ++i) {
        // A letter that left the label (a remove action) is made anew.
        if (!letters_[i] || letters_[i]->parent() != this) {
            letters_[i] = make<Letter>();
            letters_[i]->setColor(color());
            addChild(letters_[i]);
        }
        const Rect& glyph = boxes[i];
        letters_[i]->setGlyph(glyph);
        // Glyph boxes count y down from the top, nodes count it up from the bottom, and a letter
        // is anchored at its middle. In a label 60 high, a box at y 0 and 18 high has its middle
        // at 9 and is placed at 51.
        letters_[i]->setPosition(glyph.midX(), height - glyph.midY());
    }
}

// Letters hold a colour of their own, so it is passed on, replacing one set on a single letter.
// The white text picture stays as it is.
void Label::setColor(Color3 color) {
    Node::setColor(color);
    for (auto& letter : letters_) letter->setColor(color);
}

}  // namespace platform
