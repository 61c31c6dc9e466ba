#pragma once
// Sweeps a ProgressTimer's percentage: ProgressTo from the value it has when
// the action starts, ProgressFromTo between two given values. On any other
// kind of node they only take their time.

#include "platform/action/Action.h"

namespace platform {

class ProgressTimer;

class ProgressTo final : public IntervalAction {
  public:
    static Ref<ProgressTo> create(double duration, float percentage);
    ProgressTo(double duration, float percentage);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    float end_;
    float start_ = 0;
    ProgressTimer* timer_ = nullptr;
};

class ProgressFromTo final : public IntervalAction {
  public:
    static Ref<ProgressFromTo> create(double duration, float from, float to);
    ProgressFromTo(double duration, float from, float to);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    float from_;
    float to_;
    ProgressTimer* timer_ = nullptr;
};

}  // namespace platform
