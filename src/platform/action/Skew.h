#pragma once
// Slanting a node (degrees on each axis): SkewBy adds its slant to whatever
// else skews the node and has a reverse; SkewTo ends exactly on a slant.

#include "platform/action/PropertyAction.h"

namespace platform {

struct NodeSkew {
    using Value = Vec2;
    static Value get(const Node& node);
    static void set(Node& node, Value degrees);
    static Value value(float x, float y) { return {x, y}; }
};

using SkewBy = PropertyAction<NodeSkew, Change::By>;
using SkewTo = PropertyAction<NodeSkew, Change::To>;

}  // namespace platform
