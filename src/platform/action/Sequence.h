#pragma once
// Runs actions one after another. A finished child hands the time it did not
// use to the next, and children without duration that follow it run in the
// same step, so a chain keeps its exact timing whatever the frame length.

#include <type_traits>
#include <vector>

#include "platform/action/Action.h"

namespace platform {

class Sequence final : public FiniteTimeAction {
  public:
    // Null entries are left out.
    static Ref<Sequence> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... Actions>
    static Ref<Sequence> create(const Ref<Actions>&... actions);
    explicit Sequence(std::vector<Ref<FiniteTimeAction>> actions);

    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return current_ >= actions_.size(); }
    void stop() override;
    Ref<Action> clone() const override;
    // The reversed children in the opposite order; null unless all reverse.
    Ref<FiniteTimeAction> reverse() const override;

  private:
    void startCurrent();

    std::vector<Ref<FiniteTimeAction>> actions_;
    size_t current_ = 0;
    bool currentRunning_ = false;
};

template <class... Actions>
Ref<Sequence> Sequence::create(const Ref<Actions>&... actions) {
    static_assert((std::is_base_of_v<FiniteTimeAction, Actions> && ...),
                  "a sequence holds actions of finite duration");
    return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(actions)...});
}

}  // namespace platform
