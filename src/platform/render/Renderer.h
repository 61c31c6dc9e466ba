#pragma once
// The drawing seam. The director hands the running scene to the renderer at
// the end of every frame; `drawFrame` walks the tree in draw order (skipping
// invisible nodes and their children) and each node draws itself through the
// primitives below, in design coordinates (y up). Window, offscreen and null
// targets implement the primitives.

#include <vector>

#include "platform/core/AffineTransform.h"
#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

namespace platform {

class Node;
class Scene;
struct Picture;

struct Vertex {
    Vec2 position;    // design units, world space
    Color4 color;     // multiplied with the picture's pixels
    Vec2 texCoord;    // 0..1 across the picture
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // Clears the target, draws the scene, presents the frame.
    virtual void drawFrame(Scene& scene);

    // Triangles, three indices each; `picture` may be null for plain colour.
    virtual void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // A picture's sub-rectangle (in pixels, y down as stored) mapped onto
    // the node's rectangle (0, 0, width, height) by `toWorld`.
    void drawPicture(const Picture* picture, Rect source, Size size,
                     const AffineTransform& toWorld, Color4 tint);
    void drawColorRect(Size size, const AffineTransform& toWorld, Color4 color);

    // Clipping to a rectangle in world space; nested clips intersect.
    virtual void pushClip(Rect worldRect) = 0;
    virtual void popClip() = 0;

protected:
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    void drawNode(Node& node, const AffineTransform& parentToWorld, float parentOpacity);
};

}  // namespace platform
