/*
 * Steps opacity from the value read at the start to a fixed end; FadeIn and FadeOut only fix that
 * end at 255 or 0.
 */
#include "platform/action/Fade.h"

#include "platform/action/Interpolation.h"
#include "platform/nodes/Node.h"

namespace platform {

Ref<FadeTo> FadeTo::create(double duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(double duration, uint8_t opacity) : IntervalAction(duration), end_(opacity) {}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // Halfway from 255 to 0 is 127.5, which rounds to 128.
    target()->setOpacity(lerpByte(start_, end_, t));
}

// The start opacity is not copied: the clone reads its own when it starts.
Ref<Action> FadeTo::clone() const {
    return create(duration(), end_);
}

Ref<FadeIn> FadeIn::create(double duration) {
    return make<FadeIn>(duration);
}

FadeIn::FadeIn(double duration) : FadeTo(duration, 255) {}

Ref<Action> FadeIn::clone() const {
    return create(duration());
}

// The reverse ends at 0, not at the opacity the fade-in began from.
Ref<FiniteTimeAction> FadeIn::reverse() const {
    return FadeOut::create(duration());
}

Ref<FadeOut> FadeOut::create(double duration) {
    return make<FadeOut>(duration);
}

FadeOut::FadeOut(double duration) : FadeTo(duration, 0) {}

Ref<Action> FadeOut::clone() const {
    return create(duration());
}

Ref<FiniteTimeAction> FadeOut::reverse() const {
    return FadeIn::create(duration());
}

}  // namespace platform
