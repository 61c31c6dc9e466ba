#pragma once
// What a node hears of the contacts of its scene's physics world: the
// beginning of each reported touch between two bodies, with a say in
// whether the world resolves it.

#include <functional>

#include "platform/base/RefCounted.h"

namespace platform {

class PhysicsContact;

class ContactListener : public RefCounted {
  public:
    static Ref<ContactListener> create() { return make<ContactListener>(); }

    // Returning false keeps the world from resolving the contact physically.
    std::function<bool(PhysicsContact&)> onContactBegin;
};

}  // namespace platform
