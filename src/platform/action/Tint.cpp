/*
 * Fades a node's colour to a given one over an interval. Starting reads the colour the node has at
 * that moment, and each update interpolates red, green and blue separately between the two.
 */
#include "platform/action/Tint.h"

#include "platform/action/Interpolation.h"
#include "platform/nodes/Node.h"

namespace platform {

Ref<TintTo> TintTo::create(double duration, Color3 color) {
    return make<TintTo>(duration, color);
}

Ref<TintTo> TintTo::create(double duration, uint8_t red, uint8_t green, uint8_t blue) {
    return make<TintTo>(duration, Color3{red, green, blue});
}

TintTo::TintTo(double duration, Color3 color) : IntervalAction(duration), end_(color) {}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->color();
}

void TintTo::update(float t) {
    target()->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t),
                        lerpByte(start_.b, end_.b, t)});
}

Ref<Action> TintTo::clone() const {
    // Only the end is copied; the clone reads its own start colour when it starts.
    return create(duration(), end_);
}

}  // namespace platform
