#pragma once
// Turning a node (degrees, clockwise): RotateBy adds its turn to whatever
// else turns the node; RotateTo ends exactly on an angle and travels the
// plain difference, never wrapped to the short way round.

#include "platform/action/Action.h"
#include "platform/action/Interpolation.h"

namespace platform {

class RotateBy final : public IntervalAction {
  public:
    static Ref<RotateBy> create(double duration, float degrees);
    RotateBy(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    float degrees_;
    RelativeChange<float> rotation_;
};

class RotateTo final : public IntervalAction {
  public:
    static Ref<RotateTo> create(double duration, float degrees);
    RotateTo(double duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    float end_;
    float start_ = 0;
};

}  // namespace platform
