#pragma once
// A one-by-one touch listener of the dispatcher: asked front-most first, it
// claims a touch by answering its beginning, and then hears its moves and end.

#include <functional>

#include "platform/base/RefCounted.h"
#include "platform/runtime/Touch.h"

namespace platform {

class TouchListener : public RefCounted {
  public:
    static Ref<TouchListener> create() { return make<TouchListener>(); }

    // Returning true claims the touch: its moves and its end come here.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch hides it from those behind.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool swallowsTouches() const { return swallow_; }

  private:
    bool swallow_ = false;
};

}  // namespace platform
