#include "platform/action/Rotate.h"

#include "platform/nodes/Node.h"

namespace platform {

Ref<RotateBy> RotateBy::create(double duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(double duration, float degrees) : IntervalAction(duration), degrees_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    rotation_.start(target->rotation());
}

void RotateBy::update(float t) {
    target()->setRotation(rotation_.advance(target()->rotation(), degrees_ * t));
}

Ref<Action> RotateBy::clone() const {
    return create(duration(), degrees_);
}

Ref<FiniteTimeAction> RotateBy::reverse() const {
    return create(duration(), -degrees_);
}

Ref<RotateTo> RotateTo::create(double duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(double duration, float degrees) : IntervalAction(duration), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->rotation();
}

void RotateTo::update(float t) {
    target()->setRotation(lerp(start_, end_, t));
}

Ref<Action> RotateTo::clone() const {
    return create(duration(), end_);
}

}  // namespace platform
