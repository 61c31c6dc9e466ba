/*
 * Reads and writes the node position that MoveBy and MoveTo animate through PropertyAction.
 */
#include "platform/action/Move.h"

#include "platform/nodes/Node.h"

namespace platform {

Vec2 NodePosition::get(const Node& node) {
    return node.position();
}

void NodePosition::set(Node& node, Vec2 position) {
    node.setPosition(position);
}

}  // namespace platform
