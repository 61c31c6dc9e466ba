#pragma once
// The screen shake of a hit: every step the target jumps to a fresh random
// offset around where it would be without the shake; when the shake stops
// the target is put back exactly. Offsets do not fade, and two shakes on one
// node stack.

#include "platform/action/Action.h"

class FShake : public platform::IntervalAction {
  public:
    static platform::Ref<FShake> actionWithDuration(float duration, float strengthX,
                                                    float strengthY);
    static platform::Ref<FShake> actionWithDuration(float duration, float strength);
    FShake();

    bool initWithDuration(float duration, float strengthX, float strengthY);
    void update(float t) override;
    void stop() override;
    platform::Ref<platform::Action> clone() const override;

  private:
    float strengthX_ = 0;
    float strengthY_ = 0;
    float appliedX_ = 0;
    float appliedY_ = 0;
};
