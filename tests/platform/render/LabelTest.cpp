/*
 * Tests how Label measures, wraps, aligns and draws text, and how it splits into letter nodes that
 * can be moved and tinted singly. Expected sizes come from ReferenceFont, which asks SDL_ttf
 * directly about the same font; expected looks are checked by drawing a frame and reading pixels
 * back. A font has to be installed under the name a label asks for before that label is created,
 * or the label ends up without a font, which two tests do on purpose. The fixture also collects
 * log lines, so that repeated complaints can be counted.
 */
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "RenderFixture.h"
#include "platform/nodes/Label.h"
#include "platform/runtime/Log.h"

using namespace platform;
using testing_support::colorNear;
using testing_support::kTestFontSource;
using testing_support::RenderTest;

namespace {

// The same font opened directly, to measure what the label should measure.
class ReferenceFont {
  public:
    // Starts SDL_ttf only if nobody has yet, and leaves it running, since the labels under test
    // use it too.
    explicit ReferenceFont(int size) {
        if (!TTF_WasInit()) TTF_Init();
        font_ = TTF_OpenFont(kTestFontSource, size);
    }
    ~ReferenceFont() { TTF_CloseFont(font_); }
    // Measures a single line without drawing it; text with line breaks has to be measured line by
    // line.
    Size measure(const std::string& text) const {
        int w = 0, h = 0;
        TTF_SizeUTF8(font_, text.c_str(), &w, &h);
        return {float(w), float(h)};
    }
    // Distance from one line to the next. A block of n lines is (n - 1) * lineSkip() + height()
    // tall, the sum used by the wrapping test.
    float lineSkip() const { return float(TTF_FontLineSkip(font_)); }
    float height() const { return float(TTF_FontHeight(font_)); }

  private:
    TTF_Font* font_;
};

// The box around the painted pixels in a design-space region.
struct PaintedBox {
    // Starts inside out, so the first painted pixel sets all four sides and a box that met none is
    // still recognised by empty().
    float minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    bool empty() const { return maxX < minX; }
};

// A full block glyph: a solid patch of the label's colour.
const std::string kBlock = "\u2588";

}  // namespace

class LabelTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The sink captures this, so TearDown has to remove it before the fixture is destroyed.
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        setLogSink({});
        RenderTest::TearDown();
    }

    // Returns a bare pointer: after this call it is the scene that keeps the label alive, so the
    // pointer is good only while the label stays in it.
    Label* addLabel(Ref<Label> label, Vec2 position) {
        label->setPosition(position);
        scene()->addChild(label);
        return label.get();
    }

    PaintedBox paintedBox(Rect region) const {
        PaintedBox box;
        for (float y = region.minY(); y < region.maxY(); y += 1) {
            for (float x = region.minX(); x < region.maxX(); x += 1) {
                // Looks at pixel centres, half a unit in from the corner.
                if (!isPainted({x + 0.5f, y + 0.5f})) continue;
                box.minX = std::min(box.minX, x);
                // The far sides are one past the pixel, so a single painted pixel at x = 5 gives a
                // box from 5 to 6, of width 1.
                box.maxX = std::max(box.maxX, x + 1);
                box.minY = std::min(box.minY, y);
                box.maxY = std::max(box.maxY, y + 1);
            }
        }
        return box;
    }

    // Row by row from the region's lowest y, so the pixel (x, y) of the region is at index y *
    // width + x.
    std::vector<Color4> pixels(Rect region) const {
        std::vector<Color4> result;
        for (float y = region.minY(); y < region.maxY(); y += 1) {
            for (float x = region.minX(); x < region.maxX(); x += 1) {
                result.push_back(pixelAt({x + 0.5f, y + 0.5f}));
            }
        }
        return result;
    }

    std::vector<std::string> logLines;
};

TEST_F(LabelTest, SizeComesFromTheFontsMetrics) {
    installFont("Test.ttf");
    struct Case {
        std::string text;
        int size;
    } cases[] = {{"Loading...", 50}, {"0KM", 30}, {"W", 37}, {"Gr\u00fc\u00dfe \u00e9t\u00e9", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithTTF(c.text, "Test.ttf", float(c.size));
        ASSERT_TRUE(label->hasFont());
        // Exact equality: the label must report the font's own measure, also for the text whose
        // accented characters take two bytes each in UTF-8.
        EXPECT_EQ(label->contentSize(), ReferenceFont(c.size).measure(c.text));
        EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
    }
}

TEST_F(LabelTest, LinesStackAndFixedDimensionsWrapAndHoldTheSize) {
    installFont("Test.ttf");
    ReferenceFont font(30);

    auto lines = Label::createWithTTF("a\nbbbb\ncc", "Test.ttf", 30);
    // As wide as the widest line, and two line steps plus one font height for three lines.
    EXPECT_EQ(lines->contentSize(),
              Size(font.measure("bbbb").width, 2 * font.lineSkip() + font.height()));
    // 1 + 4 + 2 letters; the line breaks are not counted.
    EXPECT_EQ(lines->letterCount(), 7u);

    std::string sentence = "RUN 1000 KILOMETERS IN SINGLE RUN WITHOUT COLLECTING COINS";
    auto wrapped = Label::createWithTTF(sentence, "Test.ttf", 30, {400, 0});
    // The width stays the 400 asked for, not that of the longest line. A height of 0 leaves the
    // height to the text.
    EXPECT_EQ(wrapped->contentSize().width, 400);
    // Turns the height formula round to get the number of lines back from the measured height.
    float lineCount = (wrapped->contentSize().height - font.height()) / font.lineSkip() + 1;
    size_t words = std::count(sentence.begin(), sentence.end(), ' ') + 1;
    // The lower bound is the sentence's unwrapped width divided by 400, rounded up. The upper
    // bound is its 9 words, which would mean one word to a line. The sentence has 58 characters,
    // so three lines, for example, would leave 56 letters.
    EXPECT_GE(lineCount, std::ceil(font.measure(sentence).width / 400));
    EXPECT_LT(lineCount, float(words)) << "lines hold more than one word";
    // Only the spaces where lines break are not letters.
    EXPECT_EQ(wrapped->letterCount(), sentence.size() - (size_t(lineCount) - 1));

    // A word wider than the box stands on a line of its own.
    auto longWord = Label::createWithTTF("ab WWWWWWWWWW cd", "Test.ttf", 30, {60, 0});
    // Three lines again: "ab", the long word, "cd". The long word is neither split nor dropped.
    EXPECT_EQ(longWord->contentSize().height, 2 * font.lineSkip() + font.height());

    auto boxed = Label::createWithTTF("Hi", "Test.ttf", 30, {300, 120});
    EXPECT_EQ(boxed->contentSize(), Size(300, 120));
}

TEST_F(LabelTest, TextIsAlignedInsideFixedDimensions) {
    installFont("Test.ttf");
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectedX;  // where the text's box sits: 0 left .. 1 right
        float expectedY;  // 0 bottom .. 1 top
    } cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0, 1},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1, 0},
        {TextHAlignment::Center, TextVAlignment::Top, 0.5f, 1},
        {TextHAlignment::Right, TextVAlignment::Center, 1, 0.5f},
    };
    Size block = ReferenceFont(40).measure(kBlock + kBlock);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.h) << ", " << int(c.v));
        // Takes away the previous case's label, whose pixels would otherwise widen the painted
        // box.
        scene()->removeAllChildren();
        Label* label =
            addLabel(Label::createWithTTF(kBlock + kBlock, "Test.ttf", 40, {300, 160}, c.h, c.v),
                     {384, 512});
        drawFrame();
        Rect area{384 - 150, 512 - 80, 300, 160};
        PaintedBox box = paintedBox(area);
        // An empty box would give a centre of 0 and a misleading failure further down.
        ASSERT_FALSE(box.empty());
        float centreX = (box.minX + box.maxX) / 2, centreY = (box.minY + box.maxY) / 2;
        // The text slides over the space it leaves free: 0 puts it flush left, 1 flush right. At
        // 0.5 the block's width cancels out and the centre is 234 + 150 = 384, the middle of the
        // area. The y line works the same way from the bottom up.
        float expectedCentreX = area.minX() + block.width / 2 + c.expectedX * (300 - block.width);
        float expectedCentreY = area.minY() + block.height / 2 + c.expectedY * (160 - block.height);
        // The glyph sits inside its line box, a few pixels off its middle.
        EXPECT_NEAR(centreX, expectedCentreX, 6);
        EXPECT_NEAR(centreY, expectedCentreY, 12);
        EXPECT_EQ(label->contentSize(), Size(300, 160));
    }
}

TEST_F(LabelTest, PictureIsRemadeOnlyWhenTheTextChanges) {
    installFont("Test.ttf");
    Label* label = addLabel(Label::createWithTTF("120", "Test.ttf", 30), {200, 200});
    drawFrame();
    ASSERT_NE(label->textPicture(), nullptr);
    // Copied, not referenced, because the picture it belongs to is replaced further down. The path
    // serves as the picture's identity.
    std::string first = label->textPicture()->path;

    // Setting the same text or another colour must not make a new picture; the colour is applied
    // when drawing.
    label->setString("120");
    label->setColor({253, 157, 4});
    drawFrame();
    EXPECT_EQ(label->textPicture()->path, first);

    Size before = label->contentSize();
    label->setString("120000");
    drawFrame();
    EXPECT_NE(label->textPicture()->path, first);
    EXPECT_GT(label->contentSize().width, before.width);
    EXPECT_EQ(label->getString(), "120000");

    // Empty text leaves no picture at all and a size of zero, rather than the height of an empty
    // line.
    label->setString("");
    drawFrame();
    EXPECT_EQ(label->textPicture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size());
}

TEST_F(LabelTest, TextIsDrawnInTheLabelsColourAndOpacity) {
    installFont("Test.ttf");
    Label* label = addLabel(Label::createWithTTF(kBlock, "Test.ttf", 60), {200, 200});
    label->setColor({253, 157, 4});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({200, 200}), {253, 157, 4, 255}));

    label->setOpacity(128);
    drawFrame();
    // Half opacity over black: 253 * 128 / 255 is 127, 157 gives 79 and 4 gives 2.
    EXPECT_TRUE(colorNear(pixelAt({200, 200}), {127, 79, 2, 255}));
}

TEST_F(LabelTest, TextTexturesAreReleasedOnceNoLongerDrawn) {
    installFont("Test.ttf");
    Label* counter = addLabel(Label::createWithTTF("0", "Test.ttf", 30), {200, 200});
    for (int frame = 1; frame <= 60; ++frame) {
        counter->setString(std::to_string(frame));
        drawFrame();
        // Every new number needs a new picture, so at most one cached texture means the previous
        // one went in the very frame that stopped drawing it.
        ASSERT_LE(renderer().cachedTextureCount(), 1u) << "frame " << frame;
    }
    // A hidden label is not drawn, so its texture goes too although the label still exists.
    counter->setVisible(false);
    drawFrame();
    EXPECT_EQ(renderer().cachedTextureCount(), 0u);
}

TEST_F(LabelTest, SystemFontFallsBackToTheBundledFont) {
    ReferenceFont font(50);
    // Nothing is installed yet, so there is no font to fall back to and the label stays empty.
    auto withoutAny = Label::createWithSystemFont("Loading...", "Arial", 50);
    EXPECT_FALSE(withoutAny->hasFont());
    EXPECT_EQ(withoutAny->contentSize(), Size());

    installFont("Arial.ttf");
    // Only Arial.ttf exists now. The name finds it with or without the extension, and Helvetica,
    // which has no file, gets it as the fallback.
    for (const char* name : {"Arial", "Helvetica", "Arial.ttf"}) {
        SCOPED_TRACE(name);
        auto label = Label::createWithSystemFont("Loading...", name, 50);
        EXPECT_TRUE(label->hasFont());
        EXPECT_EQ(label->contentSize(), font.measure("Loading..."));
    }
}

TEST_F(LabelTest, MissingOrBrokenFontGivesAnEmptyLabelAndOneLogLine) {
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // label opens it.
    std::ofstream(resourceFolder() + "/Broken.ttf") << "not a font";
    for (const char* file : {"Missing.ttf", "Broken.ttf"}) {
        SCOPED_TRACE(file);
        logLines.clear();
        Label* first = addLabel(Label::createWithTTF("LevelUp..", file, 80), {300, 300});
        Label* second = addLabel(Label::createWithTTF("again", file, 80), {300, 500});
        drawFrame();
        first->setString("changed");
        drawFrame();
        for (Label* label : {first, second}) {
            EXPECT_FALSE(label->hasFont());
            EXPECT_EQ(label->contentSize(), Size());
            EXPECT_EQ(label->letterCount(), 0u);
            EXPECT_EQ(label->letterAt(0), nullptr);
            EXPECT_EQ(label->textPicture(), nullptr);
        }
        // Two labels, two frames and a change of text ask for the same bad font, yet it is
        // reported once. The lines are cleared for each file, so each gets its own report.
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_FALSE(isPainted({300, 300}));
    }
}

TEST_F(LabelTest, LettersAreTheCharactersAsLaidOut) {
    installFont("Test.ttf");
    struct Case {
        std::string text;
        size_t letters;
    } cases[] = {{"LevelUp..", 9}, {"h\u00e9llo", 5}, {"a\nb", 2}, {"", 0}, {"A B", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::createWithTTF(c.text, "Test.ttf", 40);
        // Letters are characters, not bytes: "héllo" is 6 bytes but 5 letters. A space counts and
        // a line break does not.
        EXPECT_EQ(label->letterCount(), c.letters);
        // The index just past the last letter gives null instead of failing.
        EXPECT_EQ(label->letterAt(c.letters), nullptr);
        if (c.letters > 0) {
            EXPECT_EQ(label->letterAt(0)->parent(), label.get());
        }
    }
}

TEST_F(LabelTest, LettersDrawTheTextWhereTheLabelDrewIt) {
    installFont("Test.ttf");
    Label* label = addLabel(Label::createWithTTF("LevelUp..", "Test.ttf", 80), {384, 512});
    label->setColor({253, 157, 4});
    label->setScale(1.5f);
    label->setRotation(10);
    drawFrame();
    Rect area{384 - 200, 512 - 80, 400, 160};
    std::vector<Color4> whole = pixels(area);

    // Asking for a letter is what brings the letter nodes into play, so the label's own drawing
    // had to be read before this.
    ASSERT_NE(label->letterAt(0), nullptr);
    drawFrame();
    std::vector<Color4> lettered = pixels(area);
    ASSERT_EQ(whole.size(), lettered.size());
    // Each letter is rasterised on its own, so an edge pixel may land one
    // pixel over; anything further is a misplaced letter.
    int width = int(area.size.width), height = int(area.size.height);
    size_t misplaced = 0, painted = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4& expected = whole[size_t(y * width + x)];
            // The text's red is 253 on a black ground, so a little red is enough to tell a text
            // pixel.
            if (expected.r > 8) ++painted;
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    // Accepts the expected colour anywhere in the 3 by 3 block around the pixel,
                    // leaving out neighbours outside the area.
                    matched = colorNear(lettered[size_t(ny * width + nx)], expected, 40);
                }
            }
            if (!matched) ++misplaced;
        }
    }
    // Makes sure there was text to compare, since two blank pictures would match perfectly.
    EXPECT_GT(painted, 2000u);
    // Fewer than one in a hundred may be off: with 2500 painted pixels, at most 24.
    EXPECT_LT(misplaced, painted / 100) << misplaced << " of " << painted;
}

TEST_F(LabelTest, EachLetterMovesAndTintsOnItsOwn) {
    installFont("Test.ttf");
    Label* label = addLabel(Label::createWithTTF(kBlock + kBlock, "Test.ttf", 60), {300, 300});
    label->setColor({253, 157, 4});
    Node* first = label->letterAt(0);
    Node* second = label->letterAt(1);
    // The letters' middles are noted before anything moves, so they remain the places to sample
    // afterwards.
    Vec2 firstAt = first->convertToWorldSpace(
        {first->contentSize().width / 2, first->contentSize().height / 2});
    Vec2 secondAt = second->convertToWorldSpace(
        {second->contentSize().width / 2, second->contentSize().height / 2});
    EXPECT_LT(firstAt.x, secondAt.x);

    first->setPosition(first->position() + Vec2(0, 150));
    second->setColor({243, 109, 5});
    drawFrame();
    EXPECT_FALSE(isPainted(firstAt));
    EXPECT_TRUE(colorNear(pixelAt(firstAt + Vec2(0, 150)), {253, 157, 4, 255}));
    EXPECT_TRUE(colorNear(pixelAt(secondAt), {243, 109, 5, 255}));

    // Colouring the whole label overrides the tint a letter was given on its own.
    label->setColor({0, 255, 0});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(secondAt), {0, 255, 0, 255}));
}

TEST_F(LabelTest, NewTextKeepsAndReplacesLetters) {
    installFont("Test.ttf");
    Label* label = addLabel(Label::createWithTTF("abc", "Test.ttf", 40), {300, 300});
    Node* first = label->letterAt(0);
    Node* third = label->letterAt(2);
    Vec2 firstPlace = first->position();
    third->removeFromParent();  // as a remove action would

    label->setString("Wab");
    // Letters are matched by index, not by character: the node that showed "a" now shows "W", and
    // the wider glyph changes its place.
    EXPECT_EQ(label->letterAt(0), first) << "a letter that still exists is kept";
    EXPECT_NE(first->position(), firstPlace) << "and put in its new place";
    // The third letter had been taken out of the label, so new text must put one back under it.
    EXPECT_EQ(label->letterAt(2)->parent(), label);

    label->setString("a");
    EXPECT_EQ(label->letterCount(), 1u);
    // Shorter text also removes the surplus nodes from the label's children, not just from its
    // count.
    EXPECT_EQ(label->childrenCount(), 1u);
    EXPECT_EQ(label->letterAt(1), nullptr);
}
