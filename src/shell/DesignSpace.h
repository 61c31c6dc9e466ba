#pragma once
// The 768 x 1024 portrait design space carried onto the visible area: x is
// stretched by W / 768 (portrait) and y by H / 1024, the other way round in
// landscape. The window scale is H / 1024 (portrait) or H / 768 (landscape).

#include "platform/base/Geometry.h"

// The scaled design position of a layout point.
platform::Vec2 scaledDesignPosition(float x, float y);
float windowScale();
