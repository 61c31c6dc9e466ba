/*
 * Works out which part of a timer's rectangle is visible, as plain geometry without drawing. The
 * radial sweep measures angles from straight up, collects the corners passed and closes the
 * outline where the end ray meets the edge. The bar treats each axis on its own. Percentages,
 * midpoints and rates are clamped to their ranges first.
 */
#include "platform/render/ProgressGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr float kTurn = 2 * std::numbers::pi_v<float>;

// The sweep's direction after `angle` radians from straight up.
Vec2 sweepDirection(float angle, bool reverse) {
    return {reverse ? -std::sin(angle) : std::sin(angle), std::cos(angle)};
}

// How far along the sweep a point lies, seen from the centre, in [0, 2 pi).
float sweepAngle(Vec2 offset, bool reverse) {
    // Passing x before y measures from the upward axis, clockwise: (1, 0) gives a quarter turn,
    // and (-1, 0) gives minus a quarter, which becomes three quarters below.
    float angle = std::atan2(reverse ? -offset.x : offset.x, offset.y);
    return angle < 0 ? angle + kTurn : angle;
}

// Where a ray from `centre` (inside the rectangle) leaves it.
Vec2 edgeHit(Size size, Vec2 centre, Vec2 direction) {
    // The smallest distance belongs to the side reached first. A zero component never meets its
    // two sides and is skipped, which also avoids dividing by zero.
    float t = INFINITY;
    if (direction.x > 0) t = std::min(t, (size.width - centre.x) / direction.x);
    if (direction.x < 0) t = std::min(t, -centre.x / direction.x);
    if (direction.y > 0) t = std::min(t, (size.height - centre.y) / direction.y);
    if (direction.y < 0) t = std::min(t, -centre.y / direction.y);
    return centre + direction * t;
}
}  // namespace

// For a centred midpoint in a 100x100 square at 50 %, the fan is (50,50), (50,100), (100,100),
// (100,0), (50,0).
std::vector<Vec2> radialSweepFan(Size size, Vec2 midpoint, float percentage, bool reverse) {
    float sweep = std::clamp(percentage, 0.0f, 100.0f) / 100.0f * kTurn;
    if (sweep <= 0 || size.width <= 0 || size.height <= 0) return {};
    Vec2 centre{std::clamp(midpoint.x, 0.0f, 1.0f) * size.width,
                std::clamp(midpoint.y, 0.0f, 1.0f) * size.height};

    struct Corner {
        float angle;
        Vec2 point;
    };
    std::vector<Corner> corners;
    for (Vec2 corner :
         {Vec2{0, 0}, Vec2{size.width, 0}, Vec2{size.width, size.height}, Vec2{0, size.height}}) {
        Vec2 offset = corner - centre;
        // A midpoint lying on a corner has no direction towards it, and the corner is already in
        // the fan as the centre.
        if (offset == Vec2{}) continue;
        float angle = sweepAngle(offset, reverse);
        if (angle > 0 && angle < sweep) corners.push_back({angle, corner});
    }
    std::sort(corners.begin(), corners.end(),
              [](const Corner& a, const Corner& b) { return a.angle < b.angle; });

    std::vector<Vec2> fan{centre, edgeHit(size, centre, sweepDirection(0, reverse))};
    for (const Corner& corner : corners) fan.push_back(corner.point);
    fan.push_back(edgeHit(size, centre, sweepDirection(sweep, reverse)));
    return fan;
}

Rect barVisibleRect(Size size, Vec2 midpoint, Vec2 changeRate, float percentage) {
    float shown = std::clamp(percentage, 0.0f, 100.0f) / 100.0f;
    auto axis = [shown](float length, float mid, float rate) {
        // With rate 1 and 25 % shown, a length of 100 around a midpoint of 0.5 gives fraction
        // 0.25, start 37.5 and length 25. Rate 0.5 at 20 % still shows 0.6 of the axis.
        float fraction = 1 - std::clamp(rate, 0.0f, 1.0f) * (1 - shown);
        float start = std::clamp(mid, 0.0f, 1.0f) * length * (1 - fraction);
        return std::pair{start, fraction * length};
    };
    auto [x, width] = axis(size.width, midpoint.x, changeRate.x);
    auto [y, height] = axis(size.height, midpoint.y, changeRate.y);
    return {x, y, width, height};
}

}  // namespace platform
