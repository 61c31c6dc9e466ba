#pragma once
// Scaling a node, per axis or uniformly: ScaleTo ends exactly on the given
// scale, ScaleBy multiplies the scale the node had when the action started.

#include "platform/action/PropertyAction.h"

namespace platform {

struct NodeScale {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, Value scale);
    static Value value(float both) { return {both, both}; }
    static Value value(float x, float y) { return {x, y}; }
};

using ScaleTo = PropertyAction<NodeScale, Change::To>;
using ScaleBy = PropertyAction<NodeScale, Change::Times>;

}  // namespace platform
