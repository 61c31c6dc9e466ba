#include "platform/action/Skew.h"

#include "platform/nodes/Node.h"

namespace platform {

namespace {

Vec2 skewOf(const Node& node) {
    return {node.skewX(), node.skewY()};
}

void setSkew(Node& node, Vec2 skew) {
    node.setSkewX(skew.x);
    node.setSkewY(skew.y);
}

}  // namespace

Ref<SkewBy> SkewBy::create(double duration, float degreesX, float degreesY) {
    return make<SkewBy>(duration, degreesX, degreesY);
}

SkewBy::SkewBy(double duration, float degreesX, float degreesY)
    : IntervalAction(duration), degrees_(degreesX, degreesY) {}

void SkewBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    skew_.start(skewOf(*target));
}

void SkewBy::update(float t) {
    setSkew(*target(), skew_.advance(skewOf(*target()), degrees_ * t));
}

Ref<Action> SkewBy::clone() const {
    return create(duration(), degrees_.x, degrees_.y);
}

Ref<FiniteTimeAction> SkewBy::reverse() const {
    return create(duration(), -degrees_.x, -degrees_.y);
}

Ref<SkewTo> SkewTo::create(double duration, float degreesX, float degreesY) {
    return make<SkewTo>(duration, degreesX, degreesY);
}

SkewTo::SkewTo(double duration, float degreesX, float degreesY)
    : IntervalAction(duration), end_(degreesX, degreesY) {}

void SkewTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = skewOf(*target);
}

void SkewTo::update(float t) {
    setSkew(*target(), lerp(start_, end_, t));
}

Ref<Action> SkewTo::clone() const {
    return create(duration(), end_.x, end_.y);
}

}  // namespace platform
