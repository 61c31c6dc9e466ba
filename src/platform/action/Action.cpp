/*
 * Steps interval and instant actions, returning unused time so a following action can start within
 * the same frame.
 */
#include "platform/action/Action.h"

#include <algorithm>

namespace platform {

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double length = duration();
    // Also catches a zero duration, before the division below.
    if (elapsed_ + kTimeEpsilon >= length) {
        done_ = true;
        update(1.0f);
        // With 0.1 s to run, 0.09 elapsed and a 0.03 step, 0.02 is left.
        return std::max(0.0, elapsed_ - length);
    }
    update(static_cast<float>(elapsed_ / length));
    return 0;
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace platform
