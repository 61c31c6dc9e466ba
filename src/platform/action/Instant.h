#pragma once
// Actions that take no time and do one thing on their step: call a
// function, remove the node from its parent (with clean-up), show or hide it.

#include <functional>

#include "platform/action/Action.h"

namespace platform {

class CallFunc final : public InstantAction {
  public:
    static Ref<CallFunc> create(std::function<void()> callback);
    explicit CallFunc(std::function<void()> callback) : callback_(std::move(callback)) {}

    void execute() override;
    Ref<Action> clone() const override { return create(callback_); }

  private:
    std::function<void()> callback_;
};

// The clean-up stops every action of the node, this one and any sequence
// that holds it included.
class RemoveSelf final : public InstantAction {
  public:
    static Ref<RemoveSelf> create();

    void execute() override;
    Ref<Action> clone() const override { return create(); }
};

class Show final : public InstantAction {
  public:
    static Ref<Show> create();

    void execute() override;
    Ref<Action> clone() const override { return create(); }
    Ref<FiniteTimeAction> reverse() const override;
};

class Hide final : public InstantAction {
  public:
    static Ref<Hide> create();

    void execute() override;
    Ref<Action> clone() const override { return create(); }
    Ref<FiniteTimeAction> reverse() const override;
};

}  // namespace platform
