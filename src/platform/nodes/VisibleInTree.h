#pragma once
// Whether a node would be drawn as far as visibility goes: it and every
// ancestor are visible. Widgets ignore touches on nodes that are hidden.

#include "platform/nodes/Node.h"

namespace platform {

inline bool isVisibleInTree(const Node& node) {
    for (const Node* n = &node; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

}  // namespace platform
