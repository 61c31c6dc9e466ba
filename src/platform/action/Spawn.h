#pragma once
// Runs actions side by side. It lasts as long as its longest child, is done
// when every child is, and hands on the time left by the child that
// finished last.

#include <type_traits>
#include <vector>

#include "platform/action/Action.h"

namespace platform {

class Spawn final : public FiniteTimeAction {
  public:
    // Null entries are left out.
    static Ref<Spawn> create(std::vector<Ref<FiniteTimeAction>> actions);
    template <class... Actions>
    static Ref<Spawn> create(const Ref<Actions>&... actions);
    explicit Spawn(std::vector<Ref<FiniteTimeAction>> actions);

    const std::vector<Ref<FiniteTimeAction>>& actions() const { return actions_; }

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return runningCount_ == 0; }
    void stop() override;
    Ref<Action> clone() const override;
    // Every child reversed, the shorter ones delayed so that they still end
    // together with the longest; null unless all reverse.
    Ref<FiniteTimeAction> reverse() const override;

  private:
    std::vector<Ref<FiniteTimeAction>> actions_;
    std::vector<bool> running_;
    size_t runningCount_ = 0;
};

template <class... Actions>
Ref<Spawn> Spawn::create(const Ref<Actions>&... actions) {
    static_assert((std::is_base_of_v<FiniteTimeAction, Actions> && ...),
                  "a spawn holds actions of finite duration");
    return create(std::vector<Ref<FiniteTimeAction>>{Ref<FiniteTimeAction>(actions)...});
}

}  // namespace platform
