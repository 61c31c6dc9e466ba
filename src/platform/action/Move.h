#pragma once
// Moving a node: MoveBy shifts it by an offset and adds up with other
// relative movers on the same node; MoveTo ends exactly on a position.

#include "platform/action/PropertyAction.h"

namespace platform {

struct NodePosition {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, Value position);
};

using MoveBy = PropertyAction<NodePosition, Change::By>;
using MoveTo = PropertyAction<NodePosition, Change::To>;

}  // namespace platform
