#pragma once
// Text in a TrueType font: a font file found through the search paths, or a
// named system font that falls back to the bundled default font. The content
// size comes from the font's metrics, so it is the same with any renderer or
// none; fixed dimensions wrap the text to their width and align it inside.
// Each letter can also be had as a node of its own, to move one by one.

#include <memory>
#include <string>
#include <vector>

#include "platform/formats/TextureCache.h"
#include "platform/nodes/Node.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
  public:
    // What a system font without a file of its own is drawn with.
    static constexpr const char* kDefaultSystemFont = "Arial";

    // Dimensions of zero (on either axis) follow the text on that axis. A
    // missing or broken font is logged once and gives an empty label.
    static Ref<Label> createWithTTF(const std::string& text, const std::string& fontFile,
                                    float fontSize, Size dimensions = {},
                                    TextHAlignment hAlignment = TextHAlignment::Left,
                                    TextVAlignment vAlignment = TextVAlignment::Top);
    // "<name>.ttf" through the search paths, else the default system font.
    static Ref<Label> createWithSystemFont(const std::string& text, const std::string& fontName,
                                           float fontSize, Size dimensions = {},
                                           TextHAlignment hAlignment = TextHAlignment::Left,
                                           TextVAlignment vAlignment = TextVAlignment::Top);
    Label();
    ~Label() override;

    // Sets a label up in place (for kinds of label built on this one);
    // false when the font cannot be opened.
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     Size dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                     TextVAlignment vAlignment = TextVAlignment::Top);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    bool hasFont() const { return font_ != nullptr; }
    float fontSize() const { return fontSize_; }

    // The characters as laid out (line breaks are not letters).
    size_t letterCount() const { return glyphs().size(); }
    // Letter `index` as a child node placed where the letter is drawn, to
    // run actions of its own; null past the end. Once letters have been
    // asked for, the letters draw the text. A letter starts in the label's
    // colour; a new text keeps the letters that still exist and puts them
    // in their new places.
    Node* letterAt(size_t index);

    // The whole text as one picture, made when first needed after the text
    // changed; null without text or font. Colour is applied when drawing.
    const Picture* textPicture();

    void setColor(Color3 color) override;
    // A rim of `width` units in `color` around the whole text (not its
    // separate letters), so that it reads over any background; 0: none.
    void setOutline(Color3 color, float width);
    float outlineWidth() const { return outlineWidth_; }
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

  private:
    class Letter;
    struct Line {
        std::string text;
        int width = 0;
        int x = 0;  // in the text picture, y down
        int y = 0;
    };

    void openFont(const std::string& path);
    void layout();
    // Places the lines in the text picture.
    void alignLines(Size textSize);
    // Every letter's box, measured when first asked for after the text
    // changed: most labels never ask, and it costs a measure per letter.
    const std::vector<Rect>& glyphs() const;
    std::vector<std::string> wrap(const std::string& paragraph) const;
    int textWidth(const std::string& text) const;
    void placeLetters();

    std::string text_;
    float fontSize_ = 0;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    TTF_Font* font_ = nullptr;

    std::vector<Line> lines_;
    // Each letter's box in the text picture (pixels, y down).
    mutable std::vector<Rect> glyphs_;
    mutable bool glyphsStale_ = true;
    std::unique_ptr<Picture> picture_;
    bool pictureStale_ = true;
    bool separateLetters_ = false;
    std::vector<Ref<Letter>> letters_;
    Color3 outlineColor_;
    float outlineWidth_ = 0;
};

}  // namespace platform
