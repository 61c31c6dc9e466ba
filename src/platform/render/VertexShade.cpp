/*
 * Multiplies a vertex's colour by the tint and its alpha by the opacity, clamping and rounding
 * each to a byte: 0.5 under tint 128 gives 64.
 */
#include "platform/render/VertexShade.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

uint8_t toByte(float channel) {
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color4 vertexShade(const float rgba[4], Color3 tint, float opacity) {
    return {toByte(rgba[0] * tint.r / 255.0f), toByte(rgba[1] * tint.g / 255.0f),
            toByte(rgba[2] * tint.b / 255.0f), toByte(rgba[3] * opacity)};
}

}  // namespace platform
