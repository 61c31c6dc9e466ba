#pragma once
// The pixels a turned parallelogram covers, row by row: those whose centres
// lie inside it. Compositing only these, instead of the whole box around
// the shape, spares the corners of the box, which for a quad turned by 45°
// are half of it.

#include <pixman.h>

#include <array>
#include <vector>

#include "platform/base/Geometry.h"

namespace platform {

// One box a row, top row first, for the rows of `bounds` the quad reaches;
// each limited to `bounds`.
void quadRowSpans(const std::array<Vec2, 4>& quad, const pixman_box32_t& bounds,
                  std::vector<pixman_box32_t>& rows);

}  // namespace platform
