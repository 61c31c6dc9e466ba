/*
 * Checks what the offscreen renderer paints by building small scenes, drawing a frame and reading
 * single pixels back. A test writes its pictures to disk, adds nodes that load them by name, calls
 * drawFrame and then probes design points through pixelAt, or points of a node through worldAt,
 * which sets the painted shape against the node's own transform. A change to a node shows in the
 * pixels only after the next drawFrame. The later tests also look behind the pixels, at the
 * texture cache, the log lines it writes and the count of draws skipped as hidden.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "RenderFixture.h"
#include "platform/files/FileUtils.h"
#include "platform/formats/TextureCache.h"
#include "platform/host/BackgroundWorker.h"
#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/port/Platform.h"
#include "platform/port/PlatformServices.h"
#include "platform/runtime/Director.h"
#include "platform/runtime/Log.h"
#include "platform/widgets/ProgressTimer.h"

using namespace platform;
using testing_support::colorNear;
using testing_support::kBlack;
using testing_support::kBlue;
using testing_support::kGreen;
using testing_support::kRed;
using testing_support::kWhitePixel;
using testing_support::RenderTest;
using testing_support::worldAt;

class RendererTest : public RenderTest {
  protected:
    // Without a parent the sprite goes straight into the running scene. The local handle ends on
    // return, so the raw pointer is good only while the node tree keeps the sprite: do not use it
    // after removeAllChildren or removeFromParent.
    Sprite* addSprite(const std::string& file, Vec2 position, Node* parent = nullptr) {
        auto sprite = Sprite::create(file);
        sprite->setPosition(position);
        (parent ? parent : scene())->addChild(sprite);
        return sprite.get();
    }
};

// The anchor is the centre, so 40 x 40 at {100, 100} covers 80 to 120 on both axes. {82, 118} lies
// just inside the top-left corner; 123 and 77 lie three units outside the right and bottom edges.
TEST_F(RendererTest, SpriteShowsItsPictureAroundItsAnchor) {
    addSprite(makeSolidPicture("red.png", 40, 40, kRed), {100, 100});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({82, 118}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({123, 100}), kBlack));
    EXPECT_TRUE(colorNear(pixelAt({100, 77}), kBlack));
}

TEST_F(RendererTest, PictureKeepsItsOrientationUnderRotation) {
    // Design y is up: the picture's top-left quadrant is drawn top-left.
    Sprite* sprite = addSprite(makeQuadrantPicture("quadrants.png", 80, 80), {200, 200});
    // The square covers 160 to 240 on both axes, so 20 units either side of the centre is the
    // middle of a quadrant.
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({180, 220}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({220, 220}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({180, 180}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({220, 180}), kWhitePixel));

    // A clockwise quarter turn carries the top-left corner to the top right.
    sprite->setRotation(90);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({220, 220}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({220, 180}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({180, 220}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({180, 180}), kWhitePixel));
}

// The expected place of each quadrant comes from the node's convertToWorldSpace, not from
// hand-written coordinates, so the picture's corners must follow the same turn and mirror as the
// node's. The cases at 30 and 135 degrees cover drawing that is not aligned with the pixel grid.
TEST_F(RendererTest, QuadrantsFollowTurnsAndMirrors) {
    struct Case {
        float rotation, scaleX, scaleY;
    } cases[] = {{0, 1, 1},  {90, 1, 1},  {180, 1, 1},  {270, 1, 1},  {-90, 1, 1}, {0, -1, 1},
                 {0, 1, -1}, {90, -1, 1}, {270, 1, -1}, {90, -1, -1}, {30, 1, 1},  {135, -1, 1}};
    Sprite* sprite = addSprite(makeQuadrantPicture("quadrants.png", 80, 80), {300, 300});
    struct Quadrant {
        // A quadrant's middle in the 80 x 80 content, with y up: {20, 60} is top left.
        Vec2 local;
        Color4 color;
    } quadrants[] = {
        {{20, 60}, kRed}, {{60, 60}, kGreen}, {{20, 20}, kBlue}, {{60, 20}, kWhitePixel}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.rotation << " degrees, scale " << c.scaleX << " x " << c.scaleY);
        // One sprite serves all cases, so both rotation and scale are set each time; otherwise a
        // case would inherit the mirror of the one before.
        sprite->setRotation(c.rotation);
        sprite->setScale(c.scaleX, c.scaleY);
        drawFrame();
        for (const Quadrant& q : quadrants) {
            EXPECT_TRUE(colorNear(pixelAt(sprite->convertToWorldSpace(q.local)), q.color));
        }
    }
}

TEST_F(RendererTest, RotatedSpriteCoversItsTurnedCorners) {
    // 100 x 20 turned a quarter: it now stands 20 wide and 100 tall.
    Sprite* sprite = addSprite(makeSolidPicture("bar.png", 100, 20, kGreen), {300, 300});
    sprite->setRotation(90);
    drawFrame();
    // Turned, the bar spans 290 to 310 across and 250 to 350 up, so these two points lie near its
    // ends. The two below would be covered only if the bar still lay flat.
    EXPECT_TRUE(isPainted({306, 346}));
    EXPECT_TRUE(isPainted({294, 254}));
    EXPECT_FALSE(isPainted({346, 306}));
    EXPECT_FALSE(isPainted({254, 294}));
}

TEST_F(RendererTest, DrawnShapeFollowsTheNodesFullTransform) {
    // Whatever the transform, the picture covers exactly the content
    // rectangle that hit tests and bounding boxes use.
    struct Case {
        const char* name;
        Vec2 anchor;
        float scaleX, scaleY, rotation, skewX, skewY;
        float parentRotation, parentScale;
    } cases[] = {
        {"plain", {0.5f, 0.5f}, 1, 1, 0, 0, 0, 0, 1},
        {"scaled unevenly", {0.5f, 0.5f}, 2, 0.5f, 0, 0, 0, 0, 1},
        {"turned 30 degrees", {0.5f, 0.5f}, 1, 1, 30, 0, 0, 0, 1},
        {"anchored at a corner, turned", {0, 0}, 1, 1, -60, 0, 0, 0, 1},
        {"skewed on x", {0.5f, 0.5f}, 1, 1, 0, 30, 0, 0, 1},
        {"skewed on y", {0.5f, 0.5f}, 1, 1, 0, 0, 25, 0, 1},
        {"inside a turned, scaled parent", {0.5f, 0.5f}, 1.5f, 1, 20, 0, 0, 45, 1.5f},
    };
    std::string picture = makeSolidPicture("block.png", 120, 60, kWhitePixel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty scene, because a block left from the previous case could
        // paint the points that must stay black.
        scene()->removeAllChildren();
        auto parent = Node::create();
        parent->setPosition(384, 512);
        parent->setRotation(c.parentRotation);
        parent->setScale(c.parentScale);
        scene()->addChild(parent);
        // The offset from the parent's origin is not zero, so in the last case the parent's turn
        // and scale move the sprite as well as reshape it.
        Sprite* sprite = addSprite(picture, {20, -10}, parent.get());
        sprite->setAnchorPoint(c.anchor);
        sprite->setScale(c.scaleX, c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setSkewX(c.skewX);
        sprite->setSkewY(c.skewY);
        drawFrame();
        // Nine points, kept a tenth of the content away from the edges so that rounding to whole
        // pixels cannot push one outside.
        for (float fx : {0.1f, 0.5f, 0.9f}) {
            for (float fy : {0.1f, 0.5f, 0.9f}) {
                EXPECT_TRUE(isPainted(worldAt(*sprite, {fx, fy}))) << fx << ", " << fy;
            }
        }
        // One point beyond each edge. Both margins are 18 units before scaling, 0.15 of the width
        // of 120 and 0.3 of the height of 60.
        for (Vec2 outside :
             {Vec2{-0.15f, 0.5f}, Vec2{1.15f, 0.5f}, Vec2{0.5f, -0.3f}, Vec2{0.5f, 1.3f}}) {
            EXPECT_FALSE(isPainted(worldAt(*sprite, outside))) << outside.x << ", " << outside.y;
        }
    }
}

TEST_F(RendererTest, UprightPictureCoversThePixelsItsEdgesFallIn) {
    // Upright pictures are copied as rectangles on the software target: at
    // fractional positions and scales they cover exactly the pixels SDL's
    // rasteriser gives two triangles, from the pixel the left (top) edge
    // falls in up to the one before the pixel the right (bottom) edge falls in.
    struct Case {
        float x, y, scale;
    } cases[] = {{100.3f, 200.7f, 1},    {100.5f, 200.5f, 1},     {100.7f, 200.2f, 1},
                 {100.3f, 200.7f, 1.5f}, {100.6f, 200.1f, 0.55f}, {101, 201, -1}};
    Sprite* sprite = addSprite(makeSolidPicture("upright.png", 100, 100, kWhitePixel), {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y << " at scale " << c.scale);
        sprite->setPosition(c.x, c.y);
        sprite->setScale(c.scale);
        drawFrame();
        // The scale of -1 mirrors the picture on both axes but covers the same span, hence the
        // absolute value.
        float half = 50 * std::abs(c.scale);
        // Pixel rows run down from the top of the 1024-pixel window.
        int left = static_cast<int>(std::floor(c.x - half));
        // The pixel the right edge falls in is left out. For x = 100.3 at scale 1 the edges are at
        // 50.3 and 150.3, so columns 50 to 149 are painted, exactly 100 of them.
        int right = static_cast<int>(std::floor(c.x + half)) - 1;
        // For y = 200.7 the edges are at 773.3 and 873.3 from the top, which gives rows 773 to
        // 872.
        int top = static_cast<int>(std::floor(1024 - c.y - half));
        int bottom = static_cast<int>(std::floor(1024 - c.y + half)) - 1;
        // The edges are probed along the middle row and column, away from the corners, so that
        // each check depends on one edge only.
        int row = (top + bottom) / 2, column = (left + right) / 2;
        // Pixels are read straight from the renderer here, since going through design coordinates
        // would add another rounding to the one under test.
        EXPECT_TRUE(colorNear(renderer().pixel(left, row), kWhitePixel)) << left;
        EXPECT_TRUE(colorNear(renderer().pixel(right, row), kWhitePixel)) << right;
        EXPECT_TRUE(colorNear(renderer().pixel(left - 1, row), kBlack)) << left - 1;
        EXPECT_TRUE(colorNear(renderer().pixel(right + 1, row), kBlack)) << right + 1;
        EXPECT_TRUE(colorNear(renderer().pixel(column, top), kWhitePixel)) << top;
        EXPECT_TRUE(colorNear(renderer().pixel(column, bottom), kWhitePixel)) << bottom;
        EXPECT_TRUE(colorNear(renderer().pixel(column, top - 1), kBlack)) << top - 1;
        EXPECT_TRUE(colorNear(renderer().pixel(column, bottom + 1), kBlack)) << bottom + 1;
    }
}

// Each case gives the window pixel where the sprite's centre must land, worked out by hand, and
// then checks the sprite's size in pixels. In the exact-fit case the axes stretch differently:
// 1920 / 1024 = 1.875 across and 1080 / 768 = 1.40625 up.
TEST_F(RendererTest, DesignSpaceIsMappedOntoTheWindow) {
    struct Case {
        const char* name;
        Size window;
        ResolutionPolicy policy;
        Size design;
        Vec2 position;
        Vec2 expectedPixel;
        float pixelsPerUnitX, pixelsPerUnitY;
    } cases[] = {
        // 768 design units fill 1080 pixels; the visible height is 1365.33.
        {"portrait phone, fixed width",
         {1080, 1920},
         ResolutionPolicy::FixedWidth,
         {768, 1024},
         {384, 683},
         {540, 1920 - 683 * 1.40625f},
         1.40625f,
         1.40625f},
        {"landscape, exact fit",
         {1920, 1080},
         ResolutionPolicy::ExactFit,
         {1024, 768},
         {512, 100},
         {960, 1080 - 100 * 1.40625f},
         1.875f,
         1.40625f},
        {"tablet, fixed width",
         {768, 1024},
         ResolutionPolicy::FixedWidth,
         {768, 1024},
         {100, 900},
         {100, 124},
         1,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This replaces the renderer and starts a new scene, so nothing has to be removed between
        // cases. It must come before addSprite, which adds to the current scene.
        useWindow(c.window.width, c.window.height, c.policy, c.design);
        addSprite(makeSolidPicture("square.png", 40, 40, kRed), c.position);
        drawFrame();
        // Offsets are in pixels from the expected centre, with y down as in the window, so a
        // negative dy looks above it.
        auto painted = [&](float dx, float dy) {
            Color4 p = renderer().pixel(static_cast<int>(c.expectedPixel.x + dx),
                                        static_cast<int>(c.expectedPixel.y + dy));
            return p.r > 128;
        };
        // 20 design units either side of the centre, in pixels.
        float halfX = 20 * c.pixelsPerUnitX, halfY = 20 * c.pixelsPerUnitY;
        // The three-pixel margins absorb rounding at the edges. At 1.40625 pixels per unit the
        // half width is 28.125, so the probes fall about 25 pixels out, painted, and 31 pixels
        // out, not painted.
        EXPECT_TRUE(painted(0, 0));
        EXPECT_TRUE(painted(halfX - 3, 0));
        EXPECT_TRUE(painted(-halfX + 3, 0));
        EXPECT_TRUE(painted(0, halfY - 3));
        EXPECT_FALSE(painted(halfX + 3, 0));
        EXPECT_FALSE(painted(0, -halfY - 3));
    }
}

TEST_F(RendererTest, DrawOrderFollowsZAndInsertion) {
    std::string red = makeSolidPicture("red.png", 60, 60, kRed);
    std::string green = makeSolidPicture("green.png", 60, 60, kGreen);
    std::string blue = makeSolidPicture("blue.png", 60, 60, kBlue);
    // The parent covers 170 to 230, and a child's position counts from the parent's bottom-left
    // corner. The green child is therefore centred on 170 and covers 140 to 200, the blue one is
    // centred on 230 and covers 200 to 260.
    Sprite* parent = addSprite(red, {200, 200});
    auto behind = Sprite::create(green);
    behind->setPosition(0, 0);  // overlaps the parent's bottom-left part
    parent->addChild(behind, -1);
    auto inFront = Sprite::create(blue);
    inFront->setPosition(60, 60);  // overlaps the parent's top-right part
    parent->addChild(inFront, 1);
    drawFrame();
    // Parent and green child both cover this point, so it shows which was drawn last; {160, 160}
    // has only the child and proves that it was drawn at all.
    EXPECT_TRUE(colorNear(pixelAt({180, 180}), kRed)) << "parent over its negative-z child";
    EXPECT_TRUE(colorNear(pixelAt({160, 160}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({220, 220}), kBlue)) << "positive-z child over its parent";
}

TEST_F(RendererTest, AlternatingPicturesKeepTheirOrderWhenBatched) {
    // Red, green, red again: sending the two reds together would put the
    // green on top of both.
    std::string red = makeSolidPicture("red.png", 40, 40, kRed);
    std::string green = makeSolidPicture("green.png", 40, 40, kGreen);
    // The squares are 40 wide and 20 apart, so each overlaps the one before it by half: 80 to 120,
    // 100 to 140, 120 to 160 and 140 to 180.
    addSprite(red, {100, 100});
    addSprite(green, {120, 100});
    addSprite(red, {140, 100});
    addSprite(red, {160, 100});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({85, 100}), kRed));
    // 115 lies under the first red and the green, 135 under the green and the second red. In both
    // places the later sprite has to win, which fails if the reds are gathered before or after the
    // green.
    EXPECT_TRUE(colorNear(pixelAt({115, 100}), kGreen));
    EXPECT_TRUE(colorNear(pixelAt({135, 100}), kRed));
    EXPECT_TRUE(colorNear(pixelAt({175, 100}), kRed));
}

// The two opacities multiply: 128 x 128 / 255 is about 64, which is the grey that white leaves on
// black. A zero on either node hides the picture.
TEST_F(RendererTest, OpacityCascadesFromParentToChild) {
    struct Case {
        uint8_t parent, child;
        int expected;  // white drawn over black
    } cases[] = {{255, 255, 255}, {255, 128, 128}, {128, 128, 64}, {0, 255, 0}, {128, 0, 0}};
    std::string white = makeSolidPicture("white.png", 40, 40, kWhitePixel);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.parent) << " x " << int(c.child));
        scene()->removeAllChildren();
        // The parent is a plain node with no picture of its own, so its opacity can show only
        // through the child.
        auto parent = Node::create();
        parent->setOpacity(c.parent);
        scene()->addChild(parent);
        addSprite(white, {100, 100}, parent.get())->setOpacity(c.child);
        drawFrame();
        uint8_t v = static_cast<uint8_t>(c.expected);
        EXPECT_TRUE(colorNear(pixelAt({100, 100}), {v, v, v, 255}, 4));
    }
}

// The tint multiplies channel by channel: 200 x 128 / 255 is about 100. A white tint leaves the
// picture's own colour alone.
TEST_F(RendererTest, NodeColourTintsThePicture) {
    struct Case {
        Color4 picture;
        Color3 tint;
        Color4 expected;
    } cases[] = {
        {kWhitePixel, {255, 0, 0}, kRed},
        {kWhitePixel, {10, 20, 30}, {10, 20, 30, 255}},
        {{200, 80, 40, 255}, {128, 255, 255}, {100, 80, 40, 255}},
        {{200, 80, 40, 255}, {255, 255, 255}, {200, 80, 40, 255}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        scene()->removeAllChildren();
        // A new file name for each case keeps the texture cache from answering with the colour of
        // an earlier case.
        std::string file =
            makeSolidPicture("tint" + std::to_string(n++) + ".png", 40, 40, c.picture);
        addSprite(file, {100, 100})->setColor(c.tint);
        drawFrame();
        EXPECT_TRUE(colorNear(pixelAt({100, 100}), c.expected));
    }
}

TEST_F(RendererTest, InvisibleNodeHidesItsWholeSubtree) {
    std::string red = makeSolidPicture("red.png", 40, 40, kRed);
    std::string green = makeSolidPicture("green.png", 40, 40, kGreen);
    Sprite* parent = addSprite(red, {100, 100});
    auto child = Sprite::create(green);
    // The parent covers 80 to 120, so the child's centre lands on {180, 100} and its square starts
    // at 160. With no overlap, each probe sees one node only.
    child->setPosition(100, 20);  // beside the parent
    parent->addChild(child);

    parent->setVisible(false);
    drawFrame();
    EXPECT_FALSE(isPainted({100, 100}));
    EXPECT_FALSE(isPainted(worldAt(*child, {0.5f, 0.5f})));

    // The second half turns it round: hiding the child must not hide its parent.
    parent->setVisible(true);
    child->setVisible(false);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kRed));
    EXPECT_FALSE(isPainted(worldAt(*child, {0.5f, 0.5f})));
}

TEST_F(RendererTest, ColourLayerFillsItsRectangle) {
    // Half-transparent blue over black leaves 255 x 128 / 255 = 128 in the blue channel.
    auto layer = LayerColor::create({0, 0, 255, 128}, 100, 50);
    layer->setPosition(10, 20);  // bottom-left corner
    scene()->addChild(layer);
    drawFrame();
    // The layer grows from its corner, not around its centre, and covers 10 to 110 across and 20
    // to 70 up. The first two probes are near opposite corners, the last two just past the right
    // and top edges.
    EXPECT_TRUE(colorNear(pixelAt({15, 25}), {0, 0, 128, 255}));
    EXPECT_TRUE(colorNear(pixelAt({105, 65}), {0, 0, 128, 255}));
    EXPECT_FALSE(isPainted({115, 45}));
    EXPECT_FALSE(isPainted({60, 75}));
}

namespace {

// Draws a colour rectangle clipped to a world rectangle, for clip tests.
class ClippedBox : public Node {
  public:
    std::vector<Rect> clips;
    Size box{400, 400};
    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override {
        for (const Rect& clip : clips) renderer.pushClip(clip);
        renderer.drawColorRect(box, toWorld, tintWithOpacity(color(), opacity));
        for (size_t i = 0; i < clips.size(); ++i) renderer.popClip();
    }
};

}  // namespace

TEST_F(RendererTest, ClipsIntersectAndEndWhenPopped) {
    auto clipped = make<ClippedBox>();
    // The clips span 50 to 250 on both axes, and 100 to 400 across by 0 to 100 up. What they share
    // is 100 to 250 across and 50 to 100 up, and only there may the box show.
    clipped->clips = {{50, 50, 200, 200}, {100, 0, 300, 100}};
    scene()->addChild(clipped);
    // This layer lies outside the shared area and is drawn after the box, so a clip left behind
    // would hide it.
    auto after = LayerColor::create({0, 255, 0, 255}, 50, 50);
    after->setPosition(300, 300);
    scene()->addChild(after);
    drawFrame();
    EXPECT_TRUE(isPainted({150, 75}));
    EXPECT_FALSE(isPainted({75, 75})) << "outside the second clip";
    EXPECT_FALSE(isPainted({150, 150})) << "outside the second clip";
    EXPECT_FALSE(isPainted({300, 75})) << "outside the first clip";
    EXPECT_TRUE(colorNear(pixelAt({325, 325}), kGreen)) << "drawn after the clips were popped";

    // An empty intersection has to hide the whole box; treating it as no clip would paint both
    // probes, which are the middles of the two clips.
    clipped->clips = {{0, 0, 100, 100}, {200, 200, 50, 50}};  // nothing in common
    drawFrame();
    EXPECT_FALSE(isPainted({50, 50}));
    EXPECT_FALSE(isPainted({225, 225}));
}

namespace {

enum Quadrant { TopLeft, TopRight, BottomLeft, BottomRight };

struct Probe {
    Vec2 fraction;  // of the timer's content
    bool painted;
};

}  // namespace

// The painted sector starts straight up from the midpoint and opens clockwise, or anticlockwise
// when reversed, by 3.6 degrees for each per cent. At 60 % that is 216 degrees: {0.45, 0.1} lies
// at about 187 degrees and is painted, {0.2, 0.4} at about 252 and is not.
TEST_F(RendererTest, RadialTimerSweepsClockwiseFromTwelve) {
    struct Case {
        const char* name;
        float percentage;
        bool reverse;
        Vec2 midpoint;
        std::vector<Probe> probes;
    } cases[] = {
        {"25 %",
         25,
         false,
         {0.5f, 0.5f},
         {{{0.75f, 0.75f}, true},
          {{0.25f, 0.75f}, false},
          {{0.25f, 0.25f}, false},
          {{0.75f, 0.25f}, false}}},
        {"25 % reversed",
         25,
         true,
         {0.5f, 0.5f},
         {{{0.25f, 0.75f}, true},
          {{0.75f, 0.75f}, false},
          {{0.25f, 0.25f}, false},
          {{0.75f, 0.25f}, false}}},
        {"60 %",
         60,
         false,
         {0.5f, 0.5f},
         {{{0.75f, 0.75f}, true},
          {{0.75f, 0.25f}, true},
          {{0.45f, 0.1f}, true},
          {{0.2f, 0.4f}, false},
          {{0.25f, 0.75f}, false}}},
        {"75 % reversed",
         75,
         true,
         {0.5f, 0.5f},
         {{{0.25f, 0.75f}, true},
          {{0.25f, 0.25f}, true},
          {{0.75f, 0.25f}, true},
          {{0.75f, 0.75f}, false}}},
        {"0 %",
         0,
         false,
         {0.5f, 0.5f},
         {{{0.25f, 0.75f}, false}, {{0.75f, 0.75f}, false}, {{0.5f, 0.5f}, false}}},
        {"100 %",
         100,
         false,
         {0.5f, 0.5f},
         {{{0.25f, 0.75f}, true},
          {{0.75f, 0.75f}, true},
          {{0.25f, 0.25f}, true},
          {{0.75f, 0.25f}, true},
          {{0.05f, 0.95f}, true}}},
        {"half a turn about the bottom edge",
         50,
         false,
         {0.5f, 0},
         {{{0.75f, 0.5f}, true}, {{0.75f, 0.9f}, true}, {{0.25f, 0.5f}, false}}},
    };
    // The picture is plain white, so a probe tells only whether its point was swept; the next test
    // checks that the right part of the picture is shown.
    std::string picture = makeSolidPicture("timer.png", 100, 100, kWhitePixel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->removeAllChildren();
        auto timer = ProgressTimer::create(Sprite::create(picture));
        timer->setPosition(300, 300);
        timer->setMidpoint(c.midpoint);
        timer->setReverseDirection(c.reverse);
        // At 0 % even the midpoint stays black, and at 100 % the sweep must close fully and reach
        // into the corners.
        timer->setPercentage(c.percentage);
        scene()->addChild(timer);
        drawFrame();
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(isPainted(worldAt(*timer, probe.fraction)), probe.painted)
                << probe.fraction.x << ", " << probe.fraction.y;
        }
    }
}

// At 100 % the whole picture shows, so each quadrant must appear in its own place. The yellow tint
// is set on the timer, not on the sprite inside it: red and green pass unchanged, blue loses its
// only channel and white turns yellow.
TEST_F(RendererTest, RadialTimerShowsThePictureInPlace) {
    auto timer = ProgressTimer::create(Sprite::create(makeQuadrantPicture("q.png", 100, 100)));
    timer->setPosition(300, 300);
    timer->setPercentage(100);
    timer->setColor({255, 255, 0});
    scene()->addChild(timer);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.25f, 0.75f})), kRed));
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.75f, 0.75f})), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.25f, 0.25f})), kBlack));  // blue, tinted
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.75f, 0.25f})), {255, 255, 0, 255}));
}

// The change rate picks the axes that shrink: 1 follows the percentage, 0 keeps the full extent.
// The midpoint is the place that stays put. At 50 % from the centre on both axes the bar covers
// 0.25 to 0.75 each way, so 0.3 is painted while 0.2 and 0.8 are not.
TEST_F(RendererTest, BarTimerGrowsFromItsMidpointAlongTheChangeRate) {
    struct Case {
        const char* name;
        Vec2 midpoint, rate;
        float percentage;
        std::vector<Probe> probes;
    } cases[] = {
        {"from the left, 50 %",
         {0, 0.5f},
         {1, 0},
         50,
         {{{0.25f, 0.5f}, true}, {{0.45f, 0.9f}, true}, {{0.55f, 0.5f}, false}}},
        {"from the right, 50 %",
         {1, 0.5f},
         {1, 0},
         50,
         {{{0.75f, 0.5f}, true}, {{0.45f, 0.5f}, false}}},
        {"from the bottom, 30 %",
         {0.5f, 0},
         {0, 1},
         30,
         {{{0.1f, 0.2f}, true}, {{0.9f, 0.2f}, true}, {{0.5f, 0.4f}, false}}},
        {"from the centre on both axes, 50 %",
         {0.5f, 0.5f},
         {1, 1},
         50,
         {{{0.5f, 0.5f}, true},
          {{0.3f, 0.3f}, true},
          {{0.2f, 0.5f}, false},
          {{0.5f, 0.8f}, false}}},
        {"0 %", {0, 0}, {1, 0}, 0, {{{0.05f, 0.5f}, false}}},
    };
    std::string picture = makeSolidPicture("bar.png", 200, 40, kWhitePixel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene()->removeAllChildren();
        auto timer = ProgressTimer::create(Sprite::create(picture));
        // The radial tests leave the type alone, so a bar has to be asked for explicitly.
        timer->setType(ProgressTimer::Type::Bar);
        timer->setPosition(300, 300);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percentage);
        scene()->addChild(timer);
        drawFrame();
        for (const Probe& probe : c.probes) {
            EXPECT_EQ(isPainted(worldAt(*timer, probe.fraction)), probe.painted)
                << probe.fraction.x << ", " << probe.fraction.y;
        }
    }
}

TEST_F(RendererTest, BarTimerCutsThePictureRatherThanSqueezingIt) {
    // Four colours are needed here, since a solid picture looks the same cut or squeezed. At 0.4
    // of the width a cut picture still shows its left half, while one squeezed to 50 % would show
    // what belongs at 0.8.
    auto timer = ProgressTimer::create(Sprite::create(makeQuadrantPicture("q.png", 100, 100)));
    timer->setType(ProgressTimer::Type::Bar);
    timer->setMidpoint({0, 0});
    timer->setBarChangeRate({1, 0});
    timer->setPercentage(50);
    timer->setPosition(300, 300);
    scene()->addChild(timer);
    drawFrame();
    // A squeezed picture would show green here.
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.4f, 0.75f})), kRed));
    EXPECT_TRUE(colorNear(pixelAt(worldAt(*timer, {0.4f, 0.25f})), kBlue));
}

TEST_F(RendererTest, MissingPicturesDrawNothing) {
    auto sprite = Sprite::create("no-such-picture.png");
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    auto timer = ProgressTimer::create(Sprite::create("no-such-timer.png"));
    timer->setPercentage(100);
    scene()->addChild(timer);
    auto empty = ProgressTimer::create(nullptr);
    empty->setPercentage(100);
    scene()->addChild(empty);
    drawFrame();
    EXPECT_EQ(sprite->contentSize(), Sprite::kStandInSize);
    EXPECT_FALSE(isPainted({100, 100}));
    // The missing files must not leave textures behind in the renderer either.
    EXPECT_EQ(renderer().cachedTextureCount(), 0u);
}

TEST_F(RendererTest, ReloadedPictureIsNotShownFromAStaleTexture) {
    std::string file = makeSolidPicture("swap.png", 40, 40, kRed);
    Sprite* sprite = addSprite(file, {100, 100});
    drawFrame();
    ASSERT_TRUE(colorNear(pixelAt({100, 100}), kRed));

    // The sprite leaves the scene before the cache is cleared, so the next frame has no node that
    // was built on the old picture. The pointer is not used again.
    sprite->removeFromParent();
    TextureCache::instance().clear();
    // Name and size stay the same and only the colour differs, so a texture kept from the first
    // frame would show up as red.
    makeSolidPicture("swap.png", 40, 40, kGreen);
    addSprite(file, {100, 100});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kGreen));
}

TEST_F(RendererTest, EverySpellingOfAPictureFileIsOnePicture) {
    std::string file = makeSolidPicture("spelt.png", 4, 4, kRed);
    TextureCache& cache = TextureCache::instance();
    const Picture* picture = cache.load(file);
    ASSERT_NE(picture, nullptr);
    for (const std::string& spelling : {"./" + file, ".//./" + file}) {
        // Comparing pointers shows that both spellings reach the one entry already loaded, not an
        // equal second copy.
        EXPECT_EQ(cache.load(spelling), picture) << spelling;
    }
}

TEST_F(RendererTest, ScreenshotWritesTheFrameAsPng) {
    addSprite(makeSolidPicture("red.png", 40, 40, kRed), {100, 100});
    drawFrame();
    std::string path = resourceFolder() + "/frame.png";
    ASSERT_TRUE(renderer().screenshot(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    // The file may load in another pixel layout, so it is converted to four bytes per pixel, in
    // the order red, green, blue, alpha, before bytes are read.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, 768);
    EXPECT_EQ(rgba->h, 1024);
    // Rows run down from the top, so design height 100 is row 924. The pitch is the length of a
    // row in bytes, and each pixel takes four.
    const auto* pixel =
        static_cast<const uint8_t*>(rgba->pixels) + (1024 - 100) * rgba->pitch + 100 * 4;
    EXPECT_TRUE(colorNear({pixel[0], pixel[1], pixel[2], pixel[3]}, kRed));
    // The pixel pointer reaches into this surface, so it is freed only after the comparison.
    SDL_FreeSurface(rgba);

    // A folder that does not exist makes the call return false; it is not created.
    EXPECT_FALSE(renderer().screenshot(resourceFolder() + "/no/such/folder/frame.png"));
}

TEST_F(RendererTest, OffscreenTargetNeedsNoVideoSubsystem) {
    // The check before creation gives the one after it its meaning: video was off, and making the
    // target did not turn it on.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    auto target = OffscreenRenderer::create(64, 64);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->pixelSize(), Size(64, 64));
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST_F(RendererTest, APictureThatWasNowhereIsLookedForAgainOnNewSearchPaths) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    TextureCache& cache = TextureCache::instance();
    FileUtils& files = FileUtils::instance();
    // resourceFolder() reads the first search path, so the old paths are kept to be put back, and
    // the folder below is named before they change.
    const std::vector<std::string> paths = files.searchPaths();
    std::string later = resourceFolder() + "/later";
    std::filesystem::create_directories(later);
    // The first miss writes the one log line the test expects; the second is answered from what
    // the cache remembers and stays silent.
    EXPECT_EQ(cache.load("late.png"), nullptr);
    EXPECT_EQ(cache.load("late.png"), nullptr);
    // The picture is written to the resource folder and moved at once, so it exists only in a
    // folder that is not searched yet.
    std::filesystem::rename(resourceFolder() + "/" + makeSolidPicture("late.png", 4, 4, kRed),
                            later + "/late.png");
    EXPECT_EQ(cache.load("late.png"), nullptr) << "the answer is kept while the paths stay";
    // New search paths make the cache forget that the picture was nowhere, so this load looks
    // again and finds it.
    files.setSearchPaths({later});
    const Picture* found = cache.load("late.png");
    files.setSearchPaths(paths);
    // The sink holds a reference to the local lines, so it is removed before the first ASSERT,
    // which could leave the function early.
    setLogSink({});
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->width, 4);
    EXPECT_EQ(lines.size(), 1u) << "missing once, then found";
}

TEST_F(RendererTest, ACutOffJpegIsRefusedWithOneLogLine) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 80, 40, 255));
    std::string whole = resourceFolder() + "/whole.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, whole.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto size = std::filesystem::file_size(whole);
    std::filesystem::copy_file(whole, resourceFolder() + "/cut.jpg");
    // Half of the bytes keeps the start of the file, so it still begins as a JPEG and only its end
    // is missing.
    std::filesystem::resize_file(resourceFolder() + "/cut.jpg", size / 2);

    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    // The whole file is loaded as well, to show that the refusal comes from the cut and not from
    // the format.
    const Picture* picture = TextureCache::instance().load("whole.jpg");
    // Three requests and one log line in the end: the refusal is remembered, not worked out and
    // reported anew.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(TextureCache::instance().load("cut.jpg"), nullptr);
    setLogSink({});
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut.jpg: the JPEG file is cut off"), std::string::npos) << lines[0];
}

TEST_F(RendererTest, WhatAnOpaquePictureCoversIsNotDrawnAndTransparentOnesCostNothing) {
    // A white full-screen layer under a turned picture that covers the
    // screen, as the playfield has it: the layer is never drawn.
    auto layer = LayerColor::create({255, 255, 255, 255}, 768, 1024);
    scene()->addChild(layer);
    // The cover reaches 700 units from the centre to each side. Half the screen's diagonal is 640,
    // so it covers the screen at any angle, 30 degrees included.
    Sprite* cover = addSprite(makeSolidPicture("cover.png", 1400, 1400, kBlue), {384, 512});
    cover->setRotation(30);
    // This picture is wholly transparent. It lies over the cover, yet the probe at {100, 100} must
    // still show blue.
    addSprite(makeSolidPicture("clear.png", 200, 200, {255, 0, 0, 0}), {100, 100});
    drawFrame();
    // The one hidden draw is the white layer.
    EXPECT_EQ(renderer().hiddenDrawCount(), 1u);
    for (Vec2 p : {Vec2{1, 1}, Vec2{767, 1023}, Vec2{100, 100}}) {
        EXPECT_TRUE(colorNear(pixelAt(p), kBlue)) << p.x << ", " << p.y;
    }
    // Half as large, it leaves the corners of the layer to show.
    cover->setScale(0.5f);
    drawFrame();
    // The count belongs to the latest frame; it goes back to zero instead of adding up.
    EXPECT_EQ(renderer().hiddenDrawCount(), 0u);
    // At half scale the cover's corners reach about 495 units from the centre, and {5, 5} is more
    // than 630 away.
    EXPECT_TRUE(colorNear(pixelAt({5, 5}), kWhitePixel));
    EXPECT_TRUE(colorNear(pixelAt({384, 512}), kBlue));
}

// The turned background under the turned track is drawn only beside it:
// what a later opaque turned picture replaces is skipped, and nothing else.
TEST_F(RendererTest, TurnedPicturesSkipOnlyWhatALaterOpaqueOneReplaces) {
    Sprite* under = addSprite(makeSolidPicture("under.png", 1400, 1400, kBlue), {384, 512});
    under->setRotation(30);
    Sprite* faded = addSprite(makeSolidPicture("faded.png", 300, 300, kWhitePixel), {200, 200});
    // All three pictures share one angle, so what the upper ones cover is a turned square and not
    // an upright rectangle.
    faded->setRotation(30);
    faded->setOpacity(128);
    Sprite* over = addSprite(makeSolidPicture("over.png", 300, 300, kRed), {500, 700});
    over->setRotation(30);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({500, 700}), kRed));
    // Just beside the red square's corners (turned, they stand out left and right).
    EXPECT_TRUE(colorNear(pixelAt({280, 700}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({720, 700}), kBlue));
    // A faded picture replaces nothing: the blue beneath it shows through.
    EXPECT_TRUE(colorNear(pixelAt({200, 200}), {128, 128, 255, 255}, 4));
    // Moved away, the square leaves blue where it was, not last frame's red.
    over->setPosition({500, 200});
    faded->setVisible(false);
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({500, 700}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({200, 200}), kBlue));
    EXPECT_TRUE(colorNear(pixelAt({500, 200}), kRed));
}

// Pictures decoded ahead on the worker: what is asked for later is what was
// decoded then, a broken file is reported once, when it is asked for, and a
// clear() drops what was decoded ahead too.
TEST_F(RendererTest, PreloadedPicturesAreUsedAndBrokenOnesReportedWhenAskedFor) {
    // A worker that only queues. Jobs run when waitUntilIdle is called, on the calling thread, so
    // the test decides exactly when decoding happens and can look at the queue before that.
    class Held : public BackgroundWorker {
      public:
        void post(std::function<void()> job) override { jobs.push_back(std::move(job)); }
        void waitUntilIdle() override {
            for (auto& job : jobs) job();
            jobs.clear();
        }
        std::vector<std::function<void()>> jobs;
    } worker;
    // The renderer is named again beside the worker, because a service left out of this list would
    // be unset.
    Platform::install({.renderer = &renderer(), .worker = &worker});
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });
    TextureCache& cache = TextureCache::instance();
    const std::string early = makeSolidPicture("early.png", 8, 8, kRed);
    const std::string late = makeSolidPicture("late.png", 8, 8, kRed);
    const std::string broken = resourceFolder() + "/broken.png";
    // The file exists but holds plain text, so finding it succeeds and decoding it fails.
    std::ofstream(broken) << "not a picture";

    cache.preload({early, broken, "nowhere.png"});
    ASSERT_EQ(worker.jobs.size(), 1u) << "one job for the worker, none done on this thread";
    worker.waitUntilIdle();
    // The file turns green after the worker has decoded it red. Red on screen later proves that
    // the decoded picture was used and the file was not read again.
    makeSolidPicture("early.png", 8, 8, kGreen);
    // Neither the broken nor the missing file may be reported yet. The message is built only when
    // the check fails, and then there is a first line to show.
    EXPECT_TRUE(lines.empty()) << lines.front();

    addSprite(early, {100, 100});
    addSprite(late, {200, 100});
    drawFrame();
    EXPECT_TRUE(colorNear(pixelAt({100, 100}), kRed)) << "the picture decoded ahead";
    EXPECT_TRUE(colorNear(pixelAt({200, 100}), kRed)) << "one not preloaded decodes as asked";
    EXPECT_EQ(cache.load(broken), nullptr);
    EXPECT_EQ(cache.load(broken), nullptr);
    // Only lines that name the broken file are counted, so other log output cannot upset the
    // result.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("broken.png") != std::string::npos;
                            }),
              1);

    // The drawing above has already loaded this picture. Clearing first leaves the copy decoded by
    // the next preload as the only one the second clear has to drop.
    cache.clear();
    makeSolidPicture("late.png", 8, 8, kRed);
    cache.preload({late});
    worker.waitUntilIdle();
    // The job has finished by now but nothing has asked for its picture, so this clear must also
    // reach results still waiting to be collected.
    cache.clear();
    makeSolidPicture("late.png", 8, 8, kGreen);
    const Picture* picture = cache.load(late);
    ASSERT_NE(picture, nullptr);
    const auto* pixel = static_cast<const uint8_t*>(picture->surface->pixels);
    // Byte 1 is the green channel, which is 0 in the red picture decoded ahead and 255 in the file
    // as it now stands.
    EXPECT_EQ(pixel[1], kGreen.g) << "what was decoded before the clear is not used after it";
    setLogSink({});
}
