#pragma once
// Fading a node's opacity from what it has when the fade starts: FadeTo
// ends on a given opacity, FadeIn on fully opaque, FadeOut on transparent.

#include <cstdint>

#include "platform/action/Action.h"

namespace platform {

class FadeTo : public IntervalAction {
  public:
    static Ref<FadeTo> create(double duration, uint8_t opacity);
    FadeTo(double duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ref<Action> clone() const override;

  private:
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn final : public FadeTo {
  public:
    static Ref<FadeIn> create(double duration);
    explicit FadeIn(double duration);

    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

class FadeOut final : public FadeTo {
  public:
    static Ref<FadeOut> create(double duration);
    explicit FadeOut(double duration);

    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;
};

}  // namespace platform
