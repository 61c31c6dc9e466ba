#pragma once
// Turning a node (degrees, clockwise): RotateBy adds its turn to whatever
// else turns the node; RotateTo ends exactly on an angle and travels the
// plain difference, never wrapped to the short way round.

#include "platform/action/PropertyAction.h"

namespace platform {

struct NodeRotation {
    using Value = float;
    static Value get(const Node& node);
    static void set(Node& node, Value degrees);
};

using RotateBy = PropertyAction<NodeRotation, Change::By>;
using RotateTo = PropertyAction<NodeRotation, Change::To>;

}  // namespace platform
