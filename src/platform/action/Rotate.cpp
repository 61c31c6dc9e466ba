/*
 * Lets the PropertyAction template read and write a node's rotation, in degrees passed on
 * unchanged.
 */
#include "platform/action/Rotate.h"

#include "platform/nodes/Node.h"

namespace platform {

float NodeRotation::get(const Node& node) {
    return node.rotation();
}

void NodeRotation::set(Node& node, float degrees) {
    node.setRotation(degrees);
}

}  // namespace platform
