#include "platform/action/Move.h"

#include "platform/nodes/Node.h"

namespace platform {

Ref<MoveBy> MoveBy::create(double duration, Vec2 offset) {
    return make<MoveBy>(duration, offset);
}

MoveBy::MoveBy(double duration, Vec2 offset) : IntervalAction(duration), offset_(offset) {}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    position_.start(target->position());
}

void MoveBy::update(float t) {
    target()->setPosition(position_.advance(target()->position(), offset_ * t));
}

Ref<Action> MoveBy::clone() const {
    return create(duration(), offset_);
}

Ref<FiniteTimeAction> MoveBy::reverse() const {
    return create(duration(), -offset_);
}

Ref<MoveTo> MoveTo::create(double duration, Vec2 destination) {
    return make<MoveTo>(duration, destination);
}

MoveTo::MoveTo(double duration, Vec2 destination)
    : IntervalAction(duration), destination_(destination) {}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    target()->setPosition(lerp(start_, destination_, t));
}

Ref<Action> MoveTo::clone() const {
    return create(duration(), destination_);
}

}  // namespace platform
