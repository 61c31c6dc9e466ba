#include "platform/render/Renderer.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

namespace platform {

void Renderer::drawFrame(Scene& scene) {
    beginFrame();
    drawNode(scene, AffineTransform::identity(), 1.0f);
    endFrame();
}

void Renderer::drawNode(Node& node, const AffineTransform& parentToWorld, float parentOpacity) {
    if (!node.isVisible()) return;
    AffineTransform toWorld = parentToWorld * node.nodeToParentTransform();
    // Opacity cascades: a faded layer fades everything on it.
    float opacity = parentOpacity * static_cast<float>(node.opacity()) / 255.0f;
    const auto& children = node.children();
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i) {
        drawNode(*children[i], toWorld, opacity);
    }
    node.draw(*this, toWorld, opacity);
    for (; i < children.size(); ++i) drawNode(*children[i], toWorld, opacity);
}

void Renderer::drawPicture(const Picture* picture, Rect source, Size size,
                           const AffineTransform& toWorld, Color4 tint) {
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    float u0 = source.minX() / picture->width, u1 = source.maxX() / picture->width;
    float v0 = source.minY() / picture->height, v1 = source.maxY() / picture->height;
    // The picture's top row goes to the rectangle's top edge (y up).
    std::vector<Vertex> vertices = {
        {toWorld.apply({0, 0}), tint, {u0, v1}},
        {toWorld.apply({size.width, 0}), tint, {u1, v1}},
        {toWorld.apply({size.width, size.height}), tint, {u1, v0}},
        {toWorld.apply({0, size.height}), tint, {u0, v0}},
    };
    drawTriangles(picture, vertices, {0, 1, 2, 0, 2, 3});
}

void Renderer::drawColorRect(Size size, const AffineTransform& toWorld, Color4 color) {
    std::vector<Vertex> vertices = {
        {toWorld.apply({0, 0}), color, {0, 0}},
        {toWorld.apply({size.width, 0}), color, {0, 0}},
        {toWorld.apply({size.width, size.height}), color, {0, 0}},
        {toWorld.apply({0, size.height}), color, {0, 0}},
    };
    drawTriangles(nullptr, vertices, {0, 1, 2, 0, 2, 3});
}

}  // namespace platform
