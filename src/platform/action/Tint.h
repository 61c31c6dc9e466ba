#pragma once
// Tints a node from the colour it has when the action starts to a colour,
// channel by channel.

#include "platform/action/Action.h"
#include "platform/base/Color.h"

namespace platform {

class TintTo final : public IntervalAction {
  public:
    static Ref<TintTo> create(double duration, Color3 color);
    static Ref<TintTo> create(double duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo(double duration, Color3 color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    Color3 end_;
    Color3 start_;
};

}  // namespace platform
