#pragma once
// Scaling a node, per axis or uniformly: ScaleTo ends exactly on the given
// scale, ScaleBy multiplies the scale the node had when the action started.

#include "platform/action/Action.h"
#include "platform/base/Geometry.h"

namespace platform {

class ScaleTo final : public IntervalAction {
  public:
    static Ref<ScaleTo> create(double duration, float scale);
    static Ref<ScaleTo> create(double duration, float scaleX, float scaleY);
    ScaleTo(double duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    Vec2 end_;
    Vec2 start_;
};

class ScaleBy final : public IntervalAction {
  public:
    static Ref<ScaleBy> create(double duration, float factor);
    static Ref<ScaleBy> create(double duration, float factorX, float factorY);
    ScaleBy(double duration, float factorX, float factorY);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    // Null when a factor is zero: nothing scales back from zero.
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Vec2 factor_;
    Vec2 start_;
    Vec2 end_;
};

}  // namespace platform
