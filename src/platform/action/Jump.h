#pragma once
// Hopping a node along a line: a number of parabolic jumps of a height on top
// of a straight move. JumpBy moves by an offset and adds up with other
// relative movers; JumpTo lands exactly on a position.

#include "platform/action/Action.h"
#include "platform/action/Interpolation.h"
#include "platform/base/Geometry.h"

namespace platform {

class JumpBy final : public IntervalAction {
  public:
    static Ref<JumpBy> create(double duration, Vec2 offset, float height, int jumps);
    JumpBy(double duration, Vec2 offset, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Vec2 offset_;
    float height_;
    int jumps_;
    RelativeChange<Vec2> position_;
};

class JumpTo final : public IntervalAction {
  public:
    static Ref<JumpTo> create(double duration, Vec2 destination, float height, int jumps);
    JumpTo(double duration, Vec2 destination, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    Vec2 destination_;
    float height_;
    int jumps_;
    Vec2 start_;
};

}  // namespace platform
