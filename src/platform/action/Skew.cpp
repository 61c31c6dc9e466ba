/*
 * Presents a node's two skew angles to PropertyAction as one Vec2 in degrees.
 */
#include "platform/action/Skew.h"

#include "platform/nodes/Node.h"

namespace platform {

Vec2 NodeSkew::get(const Node& node) {
    return {node.skewX(), node.skewY()};
}

void NodeSkew::set(Node& node, Vec2 degrees) {
    node.setSkewX(degrees.x);
    node.setSkewY(degrees.y);
}

}  // namespace platform
