#pragma once
// The drawing seam. The director hands the running scene to the platform's
// renderer (Platform::renderer()) at the end of every frame; `drawFrame`
// walks the tree in draw order (skipping invisible nodes and their children)
// and each node draws itself through the primitives below, in design
// coordinates (y up). Window and offscreen targets implement the primitives;
// the null one draws nothing.
//
// Opacity cascades: the opacity a node is drawn with is its parent's drawn
// opacity times its own opacity / 255, as a fraction from 0 to 1 (the scene
// starts from 1). Colour does not cascade: a node's colour tints only what
// the node itself draws.

#include <vector>

#include "platform/base/AffineTransform.h"
#include "platform/base/Color.h"
#include "platform/base/Geometry.h"

namespace platform {

class Node;
class Scene;
struct Picture;

struct Vertex {
    Vec2 position;  // design units, world space
    Color4 color;   // multiplied with the picture's pixels
    Vec2 texCoord;  // 0..1 across the picture
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Clears the target, draws the scene (then the overlay, if any),
    // presents the frame.
    virtual void drawFrame(Scene& scene);
    // A tree drawn over every frame, outside the game's scenes: what the
    // host shows on top of the game.
    void setOverlay(Node* overlay) { overlay_ = overlay; }

    // Triangles, three indices each; `picture` may be null for plain colour.
    virtual void drawTriangles(const Picture* picture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    // A picture's sub-rectangle (in pixels, y down as stored) mapped onto
    // the node's rectangle (0, 0, width, height) by `toWorld`. Nothing is
    // drawn without a picture.
    void drawPicture(const Picture* picture, Rect source, Size size, const AffineTransform& toWorld,
                     Color4 tint);
    void drawColorRect(Size size, const AffineTransform& toWorld, Color4 color);

    // Clipping to a rectangle in world space; nested clips intersect.
    virtual void pushClip(Rect worldRect) = 0;
    virtual void popClip() = 0;

  protected:
    Node* overlay_ = nullptr;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;
    void drawNode(Node& node, const AffineTransform& parentToWorld, float parentOpacity);

  private:
    // Reused by every quad so that drawing a sprite allocates nothing.
    std::vector<Vertex> quadVertices_ = std::vector<Vertex>(4);
    std::vector<int> quadIndices_{0, 1, 2, 0, 2, 3};
};

// The colour a node draws with: its tint and its drawn opacity.
Color4 tintWithOpacity(Color3 tint, float opacity);

}  // namespace platform
