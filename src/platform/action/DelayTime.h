#pragma once
// Waits for its duration and does nothing else: the pause between the steps
// of a sequence.

#include "platform/action/Action.h"

namespace platform {

class DelayTime final : public IntervalAction {
  public:
    static Ref<DelayTime> create(double duration);
    explicit DelayTime(double duration) : IntervalAction(duration) {}

    void update(float) override {}
    Ref<Action> clone() const override { return create(duration()); }
    Ref<FiniteTimeAction> reverse() const override { return create(duration()); }
};

inline Ref<DelayTime> DelayTime::create(double duration) {
    return make<DelayTime>(duration);
}

}  // namespace platform
