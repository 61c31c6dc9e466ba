/*
 * Adds a hop to a straight move on each step. JumpBy passes the sum through RelativeChange, so it
 * builds on the node's current position; JumpTo interpolates from the position saved at the start
 * and overwrites what others set.
 */
#include "platform/action/Jump.h"

#include <cmath>

#include "platform/nodes/Node.h"

namespace platform {

namespace {

// Height above the straight line at progress t: one parabola per jump, zero
// at the start and end of each, `height` at its middle.
float hop(float t, float height, int jumps) {
    if (jumps <= 0) return 0;
    // With 2 jumps, t = 0.25 gives phase 0.5 and the full height; t = 0.5 and t = 1 give phase 0,
    // back on the line.
    float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4 * phase * (1 - phase);
}

}  // namespace

Ref<JumpBy> JumpBy::create(double duration, Vec2 offset, float height, int jumps) {
    return make<JumpBy>(duration, offset, height, jumps);
}

JumpBy::JumpBy(double duration, Vec2 offset, float height, int jumps)
    : IntervalAction(duration), offset_(offset), height_(height), jumps_(jumps) {}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    position_.start(target->position());
}

void JumpBy::update(float t) {
    Vec2 offset = offset_ * t + Vec2(0, hop(t, height_, jumps_));
    // If this action last set x to 15 and another mover made it 18, the extra 3 is kept.
    target()->setPosition(position_.advance(target()->position(), offset));
}

Ref<Action> JumpBy::clone() const {
    return create(duration(), offset_, height_, jumps_);
}

Ref<FiniteTimeAction> JumpBy::reverse() const {
    // Only the offset is negated; the height stays, so the way back hops to the same side.
    return create(duration(), -offset_, height_, jumps_);
}

Ref<JumpTo> JumpTo::create(double duration, Vec2 destination, float height, int jumps) {
    return make<JumpTo>(duration, destination, height, jumps);
}

JumpTo::JumpTo(double duration, Vec2 destination, float height, int jumps)
    : IntervalAction(duration), destination_(destination), height_(height), jumps_(jumps) {}

void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void JumpTo::update(float t) {
    target()->setPosition(lerp(start_, destination_, t) + Vec2(0, hop(t, height_, jumps_)));
}

Ref<Action> JumpTo::clone() const {
    return create(duration(), destination_, height_, jumps_);
}

}  // namespace platform
