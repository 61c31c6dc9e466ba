/*
 * Walks the scene tree, carrying transform and opacity down from parent to child, and lets each
 * visible node draw itself. The picture and rectangle helpers turn their input into a
 * four-cornered quad and pass it to drawTriangles, which each target supplies.
 */
#include "platform/render/Renderer.h"

#include <cmath>

#include "platform/formats/TextureCache.h"
#include "platform/nodes/Node.h"
#include "platform/nodes/Scene.h"

namespace platform {

Color4 tintWithOpacity(Color3 tint, float opacity) {
    // Clamping keeps the rounded value within a byte: 0.5 becomes 127.5 and then 128.
    float alpha = std::clamp(opacity, 0.0f, 1.0f) * 255.0f;
    return {tint.r, tint.g, tint.b, static_cast<uint8_t>(std::lround(alpha))};
}

void Renderer::drawFrame(Scene& scene) {
    beginFrame();
    drawNode(scene, AffineTransform::identity(), 1.0f);
    if (overlay_) drawNode(*overlay_, AffineTransform::identity(), 1.0f);
    endFrame();
}

void Renderer::drawNode(Node& node, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!node.isVisible()) return;
    AffineTransform toWorld = parentToWorld * node.nodeToParentTransform();
    float opacity = parentOpacity * static_cast<float>(node.opacity()) / 255.0f;
    const auto& children = node.children();
    size_t i = 0;
    // Children with a negative order go behind the node, the rest in front. The loop stops at the
    // first that is not negative, so the list has to be sorted by order.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        drawNode(*children[i], toWorld, opacity);
    }
    node.draw(*this, toWorld, opacity);
    for (; i < children.size(); ++i) drawNode(*children[i], toWorld, opacity);
}

void Renderer::drawPicture(const Picture* picture, Rect source, Size size,
                           const AffineTransform& toWorld, Color4 tint) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    float u0 = source.minX() / static_cast<float>(picture->width);
    float u1 = source.maxX() / static_cast<float>(picture->width);
    // Stored rows run top to bottom, so the source's top edge is its min y.
    float vTop = source.minY() / static_cast<float>(picture->height);
    float vBottom = source.maxY() / static_cast<float>(picture->height);
    // Corners run counter-clockwise from the local origin, as quadIndices_ expects;
    // SdlRenderer::copyUprightQuad recognises quads by this same layout.
    quadVertices_[0] = {toWorld.apply({0, 0}), tint, {u0, vBottom}};
    quadVertices_[1] = {toWorld.apply({size.width, 0}), tint, {u1, vBottom}};
    quadVertices_[2] = {toWorld.apply({size.width, size.height}), tint, {u1, vTop}};
    quadVertices_[3] = {toWorld.apply({0, size.height}), tint, {u0, vTop}};
    drawTriangles(picture, quadVertices_, quadIndices_);
}

void Renderer::drawColorRect(Size size, const AffineTransform& toWorld, Color4 color) {
    // The four vertices are shared with drawPicture and overwritten by the next quad, so
    // drawTriangles must not keep a reference to them.
    quadVertices_[0] = {toWorld.apply({0, 0}), color, {}};
    quadVertices_[1] = {toWorld.apply({size.width, 0}), color, {}};
    quadVertices_[2] = {toWorld.apply({size.width, size.height}), color, {}};
    quadVertices_[3] = {toWorld.apply({0, size.height}), color, {}};
    drawTriangles(nullptr, quadVertices_, quadIndices_);
}

}  // namespace platform
