#pragma once
// Moving a node: MoveBy shifts it by an offset and adds up with other
// relative movers on the same node; MoveTo ends exactly on a position.

#include "platform/action/Action.h"
#include "platform/action/Interpolation.h"
#include "platform/base/Geometry.h"

namespace platform {

class MoveBy final : public IntervalAction {
  public:
    static Ref<MoveBy> create(double duration, Vec2 offset);
    MoveBy(double duration, Vec2 offset);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Vec2 offset_;
    RelativeChange<Vec2> position_;
};

class MoveTo final : public IntervalAction {
  public:
    static Ref<MoveTo> create(double duration, Vec2 destination);
    MoveTo(double duration, Vec2 destination);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    Vec2 destination_;
    Vec2 start_;
};

}  // namespace platform
