#pragma once
// Typed copies of actions. `clone()` returns a plain action; a clone always
// has the dynamic type of its original, so handing it back as that type is
// safe.

#include "platform/action/Action.h"

namespace platform {

template <class T>
Ref<T> cloneOf(const T& action) {
    return Ref<T>(static_cast<T*>(action.clone().get()));
}

}  // namespace platform
