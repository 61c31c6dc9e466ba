/*
 * Presents a node's two scale factors to PropertyAction as one Vec2.
 */
#include "platform/action/Scale.h"

#include "platform/nodes/Node.h"

namespace platform {

Vec2 NodeScale::get(const Node& node) {
    return {node.scaleX(), node.scaleY()};
}

void NodeScale::set(Node& node, Vec2 scale) {
    node.setScale(scale.x, scale.y);
}

}  // namespace platform
