#pragma once
// A listener for the mouse wheel on a node: asked front-most first, as touch
// listeners are, and the first that takes a turn of the wheel keeps it from
// those behind.

#include <functional>

#include "platform/base/Geometry.h"
#include "platform/base/RefCounted.h"

namespace platform {

class WheelListener : public RefCounted {
  public:
    static Ref<WheelListener> create() { return make<WheelListener>(); }

    // The pointer's location in design coordinates and the steps turned
    // (positive: away from the player); returning true takes the turn.
    std::function<bool(Vec2 location, float steps)> onWheel;
};

}  // namespace platform
