#pragma once
// Slanting a node (degrees on each axis): SkewBy adds its slant to whatever
// else skews the node and has a reverse; SkewTo ends exactly on a slant.

#include "platform/action/Action.h"
#include "platform/action/Interpolation.h"
#include "platform/base/Geometry.h"

namespace platform {

class SkewBy final : public IntervalAction {
  public:
    static Ref<SkewBy> create(double duration, float degreesX, float degreesY);
    SkewBy(double duration, float degreesX, float degreesY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Vec2 degrees_;
    RelativeChange<Vec2> skew_;
};

class SkewTo final : public IntervalAction {
  public:
    static Ref<SkewTo> create(double duration, float degreesX, float degreesY);
    SkewTo(double duration, float degreesX, float degreesY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace platform
