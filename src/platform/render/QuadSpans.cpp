/*
 * Finds each row's span by crossing the quad's edges with the line through the pixel centres,
 * keeping the outermost crossings.
 */
#include "platform/render/QuadSpans.h"

#include <algorithm>
#include <cmath>

namespace platform {

void quadRowSpans(const std::array<Vec2, 4>& quad, const pixman_box32_t& bounds,
                  std::vector<pixman_box32_t>& rows) {
    rows.clear();
    for (int32_t y = bounds.y1; y < bounds.y2; ++y) {
        const float centre = float(y) + 0.5f;
        float left = 1e30f, right = -1e30f;
        for (size_t edge = 0; edge < 4; ++edge) {
            Vec2 a = quad[edge], b = quad[(edge + 1) % 4];
            // Skips edges that do not cross the line, level ones included, so the division below
            // is never by zero.
            if ((a.y > centre) == (b.y > centre)) continue;
            float x = a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        // Pixels whose centres x + 0.5 fall in [left, right).
        int32_t from = std::max(bounds.x1, static_cast<int32_t>(std::ceil(left - 0.5f)));
        // The right limit is exclusive: 5.5 gives 5, leaving out the pixel centred exactly there.
        int32_t to = std::min(bounds.x2, static_cast<int32_t>(std::ceil(right - 0.5f)));
        if (from < to) rows.push_back({from, y, to, y + 1});
    }
}

}  // namespace platform
