#pragma once
// Blinks a node a number of times over the duration by toggling its
// visibility. Whenever it stops, finished or cut short, the node gets back
// the visibility it had when the blink started.

#include "platform/action/Action.h"

namespace platform {

class Blink final : public IntervalAction {
  public:
    static Ref<Blink> create(double duration, int times);
    Blink(double duration, int times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    int times_;
    bool originallyVisible_ = true;
};

}  // namespace platform
