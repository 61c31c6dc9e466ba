#pragma once
// The middle of a node's own box in world (design) coordinates: where a
// finger, a key or a click presses a button.

#include "platform/nodes/Node.h"

inline platform::Vec2 centreInWorld(const platform::Node& node) {
    platform::Size size = node.contentSize();
    return node.convertToWorldSpace({size.width / 2, size.height / 2});
}
