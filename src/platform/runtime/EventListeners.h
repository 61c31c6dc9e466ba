#pragma once
// The two listener kinds of the dispatcher: one-by-one touch listeners,
// asked front-most first, and physics contact listeners.

#include <functional>

#include "platform/base/RefCounted.h"
#include "platform/runtime/Touch.h"

namespace platform {

class PhysicsContact;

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

class ContactListener : public RefCounted {
  public:
    static Ref<ContactListener> create() { return make<ContactListener>(); }

    // Returning false keeps the world from resolving the contact physically.
    std::function<bool(PhysicsContact&)> onContactBegin;
};

}  // namespace platform
