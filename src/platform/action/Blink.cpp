/*
 * Works out the node's visibility from progress alone, and puts back the visibility saved at the
 * start on the last step and on stop.
 */
#include "platform/action/Blink.h"

#include <cmath>

#include "platform/nodes/Node.h"

namespace platform {

Ref<Blink> Blink::create(double duration, int times) {
    return make<Blink>(duration, times);
}

Blink::Blink(double duration, int times) : IntervalAction(duration), times_(times) {}

void Blink::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    originallyVisible_ = target->isVisible();
}

void Blink::update(float t) {
    if (times_ <= 0 || t >= 1) {
        target()->setVisible(originallyVisible_);
        return;
    }
    // Each blink is a hidden half followed by a shown half.
    float slice = 1.0f / static_cast<float>(times_);
    // With times_ = 2 a slice is 0.5: t = 0.6 leaves 0.1, hidden; t = 0.8 leaves 0.3, shown, even
    // if the node started hidden.
    target()->setVisible(std::fmod(t, slice) > slice / 2);
}

void Blink::stop() {
    if (target()) target()->setVisible(originallyVisible_);
    IntervalAction::stop();
}

Ref<Action> Blink::clone() const {
    return create(duration(), times_);
}

Ref<FiniteTimeAction> Blink::reverse() const {
    return create(duration(), times_);
}

}  // namespace platform
