// How the picture and colour nodes draw themselves: sprites, colour layers,
// buttons and progress timers. Every node's drawing is kept beside the
// renderer, so that the scene graph's files hold no drawing code.

#include "platform/nodes/LayerColor.h"
#include "platform/nodes/Sprite.h"
#include "platform/render/ProgressGeometry.h"
#include "platform/render/Renderer.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/ProgressTimer.h"

namespace platform {

namespace {
// Scales one colour channel by another as fractions of 255, rounded to the nearest value: 255
// leaves the other unchanged, and 128 with 128 gives 16511 / 255 = 64.
uint8_t multiply(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

Rect wholePicture(const Picture& picture) {
    return {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
}

// Asks radialSweepFan for the outline of the swept part and draws it as triangles around its first
// point, the midpoint. The divisions by the size rely on ProgressTimer::draw having turned away
// empty sizes.
void drawRadial(Renderer& renderer, const Picture& picture, const ProgressTimer& timer,
                const AffineTransform& toWorld, Color4 tint) {
    Size size = timer.contentSize();
    std::vector<Vec2> fan =
        radialSweepFan(size, timer.midpoint(), timer.percentage(), timer.isReverseDirection());
    // The fan is empty at 0 %, which leaves nothing to draw.
    if (fan.size() < 3) return;
    std::vector<Vertex> vertices;
    vertices.reserve(fan.size());
    for (Vec2 p : fan) {
        // The texture coordinate comes from the point's place in the timer, so the picture stays
        // still while the sweep uncovers it. The vertical one is flipped because picture rows run
        // top down.
        vertices.push_back({toWorld.apply(p), tint, {p.x / size.width, 1 - p.y / size.height}});
    }
    std::vector<int> indices;
    // A fan of n points makes n - 2 triangles: five points give (0,1,2), (0,2,3) and (0,3,4).
    for (int i = 1; i + 1 < static_cast<int>(fan.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    renderer.drawTriangles(&picture, vertices, indices);
}

// Cuts out the part of the picture that lies under the visible rectangle, so the bar is uncovered
// rather than squeezed. For a 100x20 timer with a 200x40 picture, showing the lower 10 units takes
// the source from row (20 - 10) * 2 = 20, 20 rows high.
void drawBar(Renderer& renderer, const Picture& picture, const ProgressTimer& timer,
             const AffineTransform& toWorld, Color4 tint) {
    Size size = timer.contentSize();
    Rect shown = barVisibleRect(size, timer.midpoint(), timer.barChangeRate(), timer.percentage());
    if (shown.size.width <= 0 || shown.size.height <= 0) return;
    float pixelsX = static_cast<float>(picture.width) / size.width;
    float pixelsY = static_cast<float>(picture.height) / size.height;
    // Picture rows run top down while the timer's y runs up.
    Rect source{shown.minX() * pixelsX, (size.height - shown.maxY()) * pixelsY,
                shown.size.width * pixelsX, shown.size.height * pixelsY};
    // drawPicture fills a rectangle that starts at the local origin, so the visible part is first
    // moved to its place within the timer.
    AffineTransform offset{1, 0, 0, 1, shown.minX(), shown.minY()};
    renderer.drawPicture(&picture, source, shown.size, toWorld * offset, tint);
}
}  // namespace

// A plain node shows nothing itself, while Renderer::drawNode still visits its children.
void Node::draw(Renderer&, const AffineTransform&, float) {}

void Sprite::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    if (!picture_) return;
    renderer.drawPicture(picture_, wholePicture(*picture_), contentSize(), toWorld,
                         tintWithOpacity(color(), opacity));
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    renderer.drawColorRect(contentSize(), toWorld, tintWithOpacity(color(), opacity));
}

// Draws the sprite's picture itself, over the timer's own size, so the sprite's colour and opacity
// have to be worked into the tint here. The size check also guards the divisions in drawRadial and
// drawBar.
void ProgressTimer::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    const Picture* picture = sprite_ ? sprite_->picture() : nullptr;
    Size size = contentSize();
    if (!picture || size.width <= 0 || size.height <= 0) return;
    Color3 own = color(), sprites = sprite_->color();
    Color4 tint = tintWithOpacity(
        {multiply(own.r, sprites.r), multiply(own.g, sprites.g), multiply(own.b, sprites.b)},
        opacity * static_cast<float>(sprite_->opacity()) / 255.0f);
    if (type_ == Type::Radial) {
        drawRadial(renderer, *picture, *this, toWorld, tint);
    } else {
        drawBar(renderer, *picture, *this, toWorld, tint);
    }
}

void Button::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    // Disabled wins over highlighted. If the chosen state has no picture nothing is drawn; there
    // is no fallback to the normal one.
    const Picture* picture = !enabled_ ? disabled_ : highlighted_ ? pressed_ : normal_;
    if (!picture) return;
    renderer.drawPicture(picture, {0, 0, picture->size().width, picture->size().height},
                         contentSize(), toWorld, tintWithOpacity(color(), opacity));
}

}  // namespace platform
