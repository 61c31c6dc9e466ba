#include "platform/action/Scale.h"

#include "platform/action/Interpolation.h"
#include "platform/nodes/Node.h"

namespace platform {

Ref<ScaleTo> ScaleTo::create(double duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(double duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(double duration, float scaleX, float scaleY)
    : IntervalAction(duration), end_(scaleX, scaleY) {}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = {target->scaleX(), target->scaleY()};
}

void ScaleTo::update(float t) {
    Vec2 scale = lerp(start_, end_, t);
    target()->setScale(scale.x, scale.y);
}

Ref<Action> ScaleTo::clone() const {
    return create(duration(), end_.x, end_.y);
}

Ref<ScaleBy> ScaleBy::create(double duration, float factor) {
    return make<ScaleBy>(duration, factor, factor);
}

Ref<ScaleBy> ScaleBy::create(double duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, factorX, factorY);
}

ScaleBy::ScaleBy(double duration, float factorX, float factorY)
    : IntervalAction(duration), factor_(factorX, factorY) {}

void ScaleBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = {target->scaleX(), target->scaleY()};
    end_ = {start_.x * factor_.x, start_.y * factor_.y};
}

void ScaleBy::update(float t) {
    Vec2 scale = lerp(start_, end_, t);
    target()->setScale(scale.x, scale.y);
}

Ref<Action> ScaleBy::clone() const {
    return create(duration(), factor_.x, factor_.y);
}

Ref<FiniteTimeAction> ScaleBy::reverse() const {
    if (factor_.x == 0 || factor_.y == 0) return nullptr;
    return create(duration(), 1 / factor_.x, 1 / factor_.y);
}

}  // namespace platform
