/*
 * Walks a frame's draws from last to first, collecting large opaque quads and hiding earlier draws
 * whose bounds fit inside one of them. The same collected quads then decide whether the whole
 * target is covered.
 */
#include "platform/render/CoveredDraws.h"

#include <algorithm>
#include <cmath>

#include "platform/render/SoftwareImage.h"

namespace platform {

namespace {

// Enough to keep the full-screen layers of a scene; the rest are small.
constexpr size_t kMostHiders = 4;
// Nearest-pixel sampling may leave a pixel on a quad's edge undrawn.
constexpr float kMargin = 1.0f;

// The cross product of the two sides leaving the first corner, which gives the area of a
// parallelogram but not of any other quad.
float area(const std::array<Vec2, 4>& quad) {
    Vec2 u = quad[1] - quad[0], v = quad[3] - quad[0];
    return std::abs(u.x * v.y - u.y * v.x);
}

bool isEmpty(const pixman_box32_t& box) {
    return box.x2 <= box.x1 || box.y2 <= box.y1;
}

}  // namespace

bool SoftwareDraw::isOpaque() const {
    return image && image->isOpaque() && alpha == 255;
}

// The quad is convex, so testing the box's four corners against each edge is enough. For a quad
// from (0,0) to (10,10), corner (2,2) lies 20 / 10 = 2 pixels inside the first edge and passes a
// margin of 1.
bool quadContainsBox(const std::array<Vec2, 4>& quad, const pixman_box32_t& box, float margin) {
    const Vec2 corners[4] = {{float(box.x1), float(box.y1)},
                             {float(box.x2), float(box.y1)},
                             {float(box.x2), float(box.y2)},
                             {float(box.x1), float(box.y2)}};
    Vec2 u = quad[1] - quad[0], v = quad[3] - quad[0];
    // Makes the inside distance positive for either corner order, as mirrored quads run the other
    // way round.
    float winding = u.x * v.y - u.y * v.x > 0 ? 1.0f : -1.0f;
    for (size_t edge = 0; edge < 4; ++edge) {
        Vec2 from = quad[edge], along = quad[(edge + 1) % 4] - from;
        float length = std::hypot(along.x, along.y);
        if (length == 0) return false;
        for (Vec2 corner : corners) {
            Vec2 to = corner - from;
            float inside = winding * (along.x * to.y - along.y * to.x) / length;
            if (inside < margin) return false;
        }
    }
    return true;
}

bool markHiddenDraws(std::vector<SoftwareDraw>& draws, const pixman_box32_t& target) {
    std::vector<const SoftwareDraw*> hiders;
    for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
        SoftwareDraw& draw = *it;
        if (isEmpty(draw.bounds)) {
            draw.hidden = true;
            continue;
        }
        draw.hidden = std::any_of(hiders.begin(), hiders.end(), [&](const SoftwareDraw* hider) {
            return quadContainsBox(hider->corners, draw.bounds, kMargin);
        });
        // A hidden draw is not collected, since its bounds already lie within a kept quad.
        if (draw.hidden || !draw.isQuad() || draw.clipped || !draw.isOpaque()) continue;
        hiders.push_back(&draw);
        std::sort(hiders.begin(), hiders.end(), [](const SoftwareDraw* a, const SoftwareDraw* b) {
            return area(a->corners) > area(b->corners);
        });
        // Drops the smallest, which may be the one just added; that only costs a missed saving.
        if (hiders.size() > kMostHiders) hiders.pop_back();
    }
    // The margin counts here too: a quad exactly the target's size has distance 0 and does not
    // cover it.
    return std::any_of(hiders.begin(), hiders.end(), [&](const SoftwareDraw* hider) {
        return quadContainsBox(hider->corners, target, kMargin);
    });
}

}  // namespace platform
