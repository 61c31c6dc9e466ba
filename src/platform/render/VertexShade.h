#pragma once
// The colour of a drawn vertex: its own red, green, blue and alpha (0 to 1)
// tinted by the node's colour and faded by the opacity it is drawn with.

#include "platform/base/Color.h"

namespace platform {

Color4 vertexShade(const float rgba[4], Color3 tint, float opacity);

}  // namespace platform
