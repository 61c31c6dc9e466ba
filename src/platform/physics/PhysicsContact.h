#pragma once
// The beginning of a touch between two bodies, as contact listeners see it.
// Which body is A and which is B is the world's choice: listeners test both.

#include "platform/physics/PhysicsBody.h"

namespace platform {

class PhysicsContact {
  public:
    PhysicsContact(PhysicsBody& a, PhysicsBody& b) : a_(&a), b_(&b) {}

    PhysicsBody* bodyA() const { return a_; }
    PhysicsBody* bodyB() const { return b_; }

  private:
    PhysicsBody* a_;
    PhysicsBody* b_;
};

}  // namespace platform
