#pragma once
// What a body is made of. Density is mass per square design unit; the world
// multiplies the restitution (bounciness) and the friction of the two bodies
// that meet.

namespace platform {

struct PhysicsMaterial {
    float density = 0.1f;
    float restitution = 0.5f;
    float friction = 0.5f;
};

}  // namespace platform
