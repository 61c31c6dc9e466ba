/*
 * Moves the percentage of a ProgressTimer from one value to another while an interval action runs.
 * Starting looks the target up as a ProgressTimer and keeps a plain pointer to it; each update
 * then writes the value interpolated for t through that pointer. Starting must therefore come
 * before updating.
 */
#include "platform/action/Progress.h"

#include "platform/action/Interpolation.h"
#include "platform/widgets/ProgressTimer.h"

namespace platform {

Ref<ProgressTo> ProgressTo::create(double duration, float percentage) {
    return make<ProgressTo>(duration, percentage);
}

ProgressTo::ProgressTo(double duration, float percentage)
    : IntervalAction(duration), end_(percentage) {}

void ProgressTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
    // Read afresh at each start, so a second run to 80 on a timer still at 80 changes nothing.
    if (timer_) start_ = timer_->percentage();
}

void ProgressTo::update(float t) {
    if (timer_) timer_->setPercentage(lerp(start_, end_, t));
}

Ref<Action> ProgressTo::clone() const {
    return create(duration(), end_);
}

Ref<ProgressFromTo> ProgressFromTo::create(double duration, float from, float to) {
    return make<ProgressFromTo>(duration, from, to);
}

ProgressFromTo::ProgressFromTo(double duration, float from, float to)
    : IntervalAction(duration), from_(from), to_(to) {}

void ProgressFromTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    timer_ = dynamic_cast<ProgressTimer*>(target);
}

void ProgressFromTo::update(float t) {
    if (timer_) timer_->setPercentage(lerp(from_, to_, t));
}

Ref<Action> ProgressFromTo::clone() const {
    return create(duration(), from_, to_);
}

Ref<FiniteTimeAction> ProgressFromTo::reverse() const {
    // Both ends are known in advance, so swapping them is enough: 0 to 75 becomes 75 to 0.
    return create(duration(), to_, from_);
}

}  // namespace platform
