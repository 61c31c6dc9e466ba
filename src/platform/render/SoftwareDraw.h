#pragma once
// One draw of a frame as the software renderer records it: which pixels of
// which image go where in the target, through which clip, and with what
// opacity. A frame's draws are all recorded first, so that those hidden by
// later opaque ones can be left out before any pixel is touched.

#include <pixman.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/Geometry.h"

namespace platform {

class SoftwareImage;

struct SoftwareDraw {
    const SoftwareImage* image = nullptr;  // already tinted
    // The texels read, and the map from target pixels to them (from the
    // rectangle's own top-left corner).
    pixman_box32_t source{};
    pixman_f_transform toSource{};
    // A parallelogram in target pixels; a fan of triangles instead when
    // `triangleCount` is not 0 (the frame keeps the triangles).
    std::array<Vec2, 4> corners{};
    size_t firstTriangle = 0;
    size_t triangleCount = 0;
    // A turned opaque quad is copied row by row: the pieces of its rows that
    // no later copy replaces (the frame keeps them).
    size_t firstSpan = 0;
    size_t spanCount = 0;
    uint8_t alpha = 255;
    bool clipped = false;  // drawn through a clip
    // The target pixels it may touch (inside the target and the clip).
    pixman_box32_t bounds{};
    // It fills every pixel of `bounds` (so it can replace them outright).
    bool fillsBounds = false;
    bool hidden = false;

    bool isQuad() const { return triangleCount == 0; }
    // It replaces whatever lies beneath it, everywhere it draws.
    bool isOpaque() const;
};

}  // namespace platform
