#pragma once
// How Chipmunk carries a kinematic body: one that stands still is not
// integrated at all, and a velocity the world gives it to follow its node
// lasts one step, after which the body stands still again by itself.

struct cpBody;

namespace platform::kinematic {

// Stops the body where it is.
void stand(cpBody* body);
// Moves the body by this velocity during the next step only.
void sweepOneStep(cpBody* body, double vx, double vy, double angularVelocity);

}  // namespace platform::kinematic
