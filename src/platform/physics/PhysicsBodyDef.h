#pragma once
// Everything a body is made of, in one value: PhysicsBody::create builds it
// in one call and applies the fields in the one order that keeps each (the
// mass from the density before a moment given, the type before gravity).
// Start from `box` or `circle` and change what differs from the defaults.

#include <limits>
#include <optional>

#include "platform/base/Geometry.h"
#include "platform/physics/PhysicsMasks.h"
#include "platform/physics/PhysicsMaterial.h"

namespace platform {

struct PhysicsBodyDef {
    enum class Shape { Box, Circle };
    // Keeps a dynamic body from turning, whatever its mass.
    static constexpr double kInfiniteMoment = std::numeric_limits<double>::infinity();

    static PhysicsBodyDef box(Size size) {
        PhysicsBodyDef def;
        def.boxSize = size;
        return def;
    }
    static PhysicsBodyDef circle(float radius) {
        PhysicsBodyDef def;
        def.shape = Shape::Circle;
        def.circleRadius = radius;
        return def;
    }

    // Centred on the node's content; in world units, so the node's scale
    // does not resize it. Only the size of the shape chosen is read.
    Shape shape = Shape::Box;
    Size boxSize;
    float circleRadius = 0;

    PhysicsMaterial material;
    PhysicsMasks masks;
    int tag = 0;
    // A body that is not dynamic is kinematic: its node moves it.
    bool dynamic = true;
    bool gravityEnabled = true;
    // Unset, the moment of the shape for the mass its density gives.
    std::optional<double> moment;
};

}  // namespace platform
