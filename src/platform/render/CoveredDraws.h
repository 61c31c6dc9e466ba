#pragma once
// Finds the draws of a frame that nothing of would be seen: each one whose
// pixels all lie inside a later opaque parallelogram (a full-screen layer
// under the full-screen background, say) is marked hidden. Only unclipped
// quads hide others, and only the few largest are kept as they come, so the
// search stays short.

#include <vector>

#include "platform/render/SoftwareDraw.h"

namespace platform {

// Whether every pixel of `box` lies inside the parallelogram `quad`, with
// `margin` pixels to spare.
bool quadContainsBox(const std::array<Vec2, 4>& quad, const pixman_box32_t& box, float margin);

// Marks the hidden draws; true when the whole target is covered too, so that
// clearing it first is not needed either.
bool markHiddenDraws(std::vector<SoftwareDraw>& draws, const pixman_box32_t& target);

}  // namespace platform
