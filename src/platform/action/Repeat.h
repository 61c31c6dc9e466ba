#pragma once
// Runs one action again and again: Repeat a number of times, RepeatForever
// without end. Each run starts with the time the previous one did not use,
// so the rhythm stays exact; a child without duration runs once per step.

#include "platform/action/Action.h"

namespace platform {

class Repeat final : public FiniteTimeAction {
  public:
    // Null for a null action.
    static Ref<Repeat> create(Ref<FiniteTimeAction> action, int times);
    Repeat(Ref<FiniteTimeAction> action, int times);

    FiniteTimeAction* action() const { return action_.get(); }
    int times() const { return times_; }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return completed_ >= times_; }
    void stop() override;
    Ref<Action> clone() const override;
    Ref<FiniteTimeAction> reverse() const override;

  private:
    Ref<FiniteTimeAction> action_;
    int times_;
    int completed_ = 0;
    bool running_ = false;
};

class RepeatForever final : public Action {
  public:
    // Null for a null action.
    static Ref<RepeatForever> create(Ref<FiniteTimeAction> action);
    explicit RepeatForever(Ref<FiniteTimeAction> action);

    FiniteTimeAction* action() const { return action_.get(); }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Ref<Action> clone() const override;
    double duration() const override;

  private:
    Ref<FiniteTimeAction> action_;
    bool running_ = false;
};

}  // namespace platform
